/*
 * Holds the state of one page: at most one navigation in flight, the main frame, the document
 * tasks and the downloads. Loads are told apart by numbered Navigation values, and isActive tells
 * whether a given number is still the current one. The long-running steps are static functions
 * that return tasks and get the page as a weak pointer, so that argument does not keep the page
 * alive. The view is held by plain pointer and has to call detach before it goes.
 */
#pragma once

// The loading and scripting behind a WebView: the navigation in flight, the
// main frame's document and its child frames, downloads. Internal to
// platform/web.

#include "platform/foundation/HTTPURLResponse.hpp"
#include "platform/foundation/URLError.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/web/HTMLDocument.hpp"
#include "platform/web/WebTypes.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {
class Download;
class WebView;
}  // namespace platform::web

namespace platform::web::detail {

class WebFrame;

// The session every page load goes through, with the trusted authorities.
foundation::URLSession pageSession();
void setPageTrustedCertificateAuthorities(std::optional<std::string> pem);

// A page has to be owned by a shared_ptr, as WebView does with std::make_shared. For one built on
// the stack, weak_from_this gives an empty pointer and shared_from_this throws.
class WebPage : public std::enable_shared_from_this<WebPage> {
public:
    // Stores only the address. WebView calls this from its own initializer list, while the view is
    // still being constructed, so the view's members must not be used here.
    explicit WebPage(WebView& view) : view_(&view) {}
    // The view is going away: nothing more is loaded, run or called back.
    void detach();
    WebView* view() const { return view_; }

    Navigation load(foundation::URLRequest request, NavigationType type, const std::optional<FrameInfo>& source);
    Navigation loadHTML(const std::string& html, const foundation::URL& baseURL);
    void stopLoading();
    bool isLoading() const { return active_.has_value(); }
    // Null before the first commit. This is a reference to the member itself, so a caller that
    // needs the frame across a call that may replace it takes a copy of the pointer first, as
    // WebView::clickLink does.
    const std::shared_ptr<WebFrame>& mainFrame() const { return mainFrame_; }
    void evaluateJavaScript(const std::string& script, std::function<void(const JavaScriptResult&)> completion);
    void terminateContentProcess();

    // From a frame's scripts or a person acting on the page.
    void navigateFrom(WebFrame& frame, const std::string& url, NavigationType type);
    void openWindowFrom(WebFrame& frame, const std::string& url);
    void activateLink(WebFrame& frame, const PageLink& link);
    void chooseFile(WebFrame& frame, const std::string& inputID, const FileInput& input);
    void alert(WebFrame& frame, const std::string& message);
    bool confirm(WebFrame& frame, const std::string& message);
    void post(WebFrame& frame, const std::string& handlerName, const std::string& body);
    std::string userAgent() const;

    // A request as the page sends it: its User-Agent and its host's cookies.
    foundation::URLRequest prepared(foundation::URLRequest request) const;
    void storeCookies(const foundation::HTTPURLResponse& response);

private:
    struct ActiveNavigation {
        Navigation navigation;
        // Kept inside the active record, so isLoading, which only tests that the record exists,
        // does not by itself tell whether the load has committed.
        bool committed = false;
        runtime::Task<void> task;
    };

    void decideAction(const NavigationAction& action, std::function<void(NavigationActionPolicy)> then);
    void start(Navigation navigation, foundation::URLRequest request, std::optional<std::string> html,
               std::optional<foundation::URL> htmlBaseURL);
    void supersedeActive();
    // Cancels the loads and the documents' work and ends the main frame's scripts.
    void stopLoadsAndScripts();
    // False when nothing is loading, as the optional is tested before it is read. With navigation
    // 4 active, a late step of navigation 3 gets false.
    bool isActive(Navigation navigation) const { return active_ && active_->navigation == navigation; }
    void endActive() { active_.reset(); }
    void commit(Navigation navigation, const foundation::URL& url, HTMLDocument document);
    void startDownload(const foundation::URLRequest& request, std::optional<foundation::HTTPResult> result,
                       std::optional<std::string> suggestedFilename,
                       const std::function<void(Download&)>& announce);
    std::shared_ptr<WebFrame> makeFrame(const foundation::URL& url, bool isMainFrame, HTMLDocument document);

    // The arguments are taken by value, so the task does not depend on the caller's variables. The
    // weak pointer has to be locked before the page is used, and a failed lock means the page is
    // gone.
    static runtime::Task<void> runNavigation(std::weak_ptr<WebPage> weak, Navigation navigation,
                                             foundation::URLRequest request, std::optional<std::string> html,
                                             std::optional<foundation::URL> htmlBaseURL);
    // The shared pointer keeps this frame alive for as long as the task holds it, even if
    // mainFrame_ has moved on to another document.
    static runtime::Task<void> runDocument(std::weak_ptr<WebPage> weak, std::shared_ptr<WebFrame> frame,
                                           std::optional<Navigation> navigation);
    static runtime::Task<NavigationActionPolicy> awaitActionDecision(std::weak_ptr<WebPage> weak, NavigationAction action);
    static runtime::Task<NavigationResponsePolicy> awaitResponseDecision(std::weak_ptr<WebPage> weak,
                                                                         NavigationResponse response);
    static runtime::Task<void> runDownload(std::weak_ptr<WebPage> weak, std::shared_ptr<Download> download,
                                           std::optional<foundation::HTTPResult> result,
                                           std::optional<std::string> suggestedFilename);

    WebView* view_;
    std::shared_ptr<WebFrame> mainFrame_;
    std::optional<ActiveNavigation> active_;
    std::vector<runtime::Task<void>> documentTasks_;
    std::vector<std::shared_ptr<Download>> downloads_;
    // Starts at 1, so the first number differs from the 0 of a default-constructed Navigation.
    unsigned long nextNavigation_ = 1;
};

}  // namespace platform::web::detail
