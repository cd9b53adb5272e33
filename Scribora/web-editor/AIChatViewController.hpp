#pragma once

// The chat tab's content: the AI chat page in a web view, covered by the
// loading view until the page reports a signed-in user. It speaks the page's
// bridge (the user's ID token, the theme, the page's sign-in state and its
// analytics events), follows the account, rebuilds the web view with the
// stored web data cleared on an account change or a retry, keeps the page on
// the chat's own pages (other links go to the browser), saves downloads into
// the Downloads folder and answers the page's panels natively.

#include "Scribora/web-editor/AIChatDelegate.hpp"
#include "platform/appkit/ViewController.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/web/Delegates.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::appkit {
class HostingView;
}
namespace platform::foundation {
class URL;
}

namespace Scribora {

class AIChatState;
class DraggableWebView;
struct AIChatChangeThemeMessage;
struct AIChatUpdateUserTokenMessage;

class AIChatViewController final : public platform::appkit::ViewController,
                                   public platform::web::ScriptMessageHandler,
                                   public platform::web::NavigationDelegate,
                                   public platform::web::UIDelegate,
                                   public platform::web::DownloadDelegate {
public:
    AIChatViewController();
    ~AIChatViewController() override;

    // Builds the view, the web view and the loading view, follows the
    // appearance and the account, and loads the chat.
    void loadView();
    bool isViewLoaded() const { return view() != nullptr; }
    // The view's size; loads the view on first use. The web view follows it,
    // the loading view stays centred.
    void resizeContent(platform::ui::Size size);

    // A new web view in `webView()`, not yet on screen.
    void setupWebView();
    void loadAIChat();
    // Drops the web view, clears the stored web data, builds a new web view
    // and loads the chat.
    platform::runtime::Task<void> reloadChat();
    // Every cookie and every stored website data record.
    platform::runtime::Task<void> clearWebsiteData();
    // A second later: the web view on screen and loading done.
    void showWebView();
    void showErrorView();
    void updateTheme();
    // Sends one message to a ready page; `caller` names the sender in the
    // report of a failed script.
    void sendMessage(const AIChatUpdateUserTokenMessage& message, std::string_view caller);
    void sendMessage(const AIChatChangeThemeMessage& message, std::string_view caller);

    // Whether an address may be shown inside the chat.
    bool isAllowed(const platform::foundation::URL& url) const;

    const std::shared_ptr<DraggableWebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::appkit::HostingView>& loadingStateView() const { return loadingStateView_; }
    bool webViewIsReady() const { return webViewIsReady_; }

    const std::shared_ptr<AIChatState> chatState;
    platform::appkit::WeakRef<AIChatDelegate> delegate;
    const std::string appVersion;
    const std::string contentHandlerName = "webview";

    // The web view's delegates.
    void userContentController(platform::web::UserContentController& controller,
                               const platform::web::ScriptMessage& message) override;
    void decidePolicyForNavigationAction(platform::web::WebView& webView,
                                         const platform::web::NavigationAction& action,
                                         std::function<void(platform::web::NavigationActionPolicy)> decisionHandler) override;
    void decidePolicyForNavigationResponse(
        platform::web::WebView& webView, const platform::web::NavigationResponse& response,
        std::function<void(platform::web::NavigationResponsePolicy)> decisionHandler) override;
    void didFail(platform::web::WebView& webView, platform::web::Navigation navigation,
                 const platform::foundation::URLError& error) override;
    void didFailProvisionalNavigation(platform::web::WebView& webView, platform::web::Navigation navigation,
                                      const platform::foundation::URLError& error) override;
    void webContentProcessDidTerminate(platform::web::WebView& webView) override;
    void navigationActionDidBecomeDownload(platform::web::WebView& webView, const platform::web::NavigationAction& action,
                                           platform::web::Download& download) override;
    void navigationResponseDidBecomeDownload(platform::web::WebView& webView,
                                             const platform::web::NavigationResponse& response,
                                             platform::web::Download& download) override;
    std::shared_ptr<platform::web::WebView> createWebView(platform::web::WebView& webView,
                                                          const platform::web::WebViewConfiguration& configuration,
                                                          const platform::web::NavigationAction& action,
                                                          const platform::web::WindowFeatures& features) override;
    void runJavaScriptAlertPanel(platform::web::WebView& webView, const std::string& message,
                                 const platform::web::FrameInfo& frame, std::function<void()> completion) override;
    void runJavaScriptConfirmPanel(platform::web::WebView& webView, const std::string& message,
                                   const platform::web::FrameInfo& frame, std::function<void(bool)> completion) override;
    void runOpenPanel(platform::web::WebView& webView, const platform::web::OpenPanelParameters& parameters,
                      const platform::web::FrameInfo& frame,
                      std::function<void(std::optional<std::vector<platform::foundation::URL>>)> completion) override;
    void decideDestination(platform::web::Download& download, const platform::foundation::HTTPURLResponse& response,
                           const std::string& suggestedFilename,
                           std::function<void(std::optional<platform::foundation::URL>)> completion) override;
    void downloadDidFinish(platform::web::Download& download) override;
    void didFailWithError(platform::web::Download& download, const platform::foundation::URLError& error,
                          const std::optional<std::string>& resumeData) override;

private:
    void sendEncoded(const std::string& name, const std::function<std::string()>& encode, std::string_view caller);
    void accountChanged(const std::optional<std::string>& username);
    void handleMessage(const platform::web::ScriptMessage& message);
    // Reported with the error view, unless a newer load cancelled it.
    void navigationFailed(const char* method, const char* report, platform::web::Navigation navigation,
                          const platform::foundation::URLError& error);

    platform::foundation::Logger log_;
    std::shared_ptr<DraggableWebView> webView_;
    std::shared_ptr<platform::appkit::HostingView> loadingStateView_;
    bool webViewIsReady_ = false;
    std::vector<platform::reactive::Cancellable> subscriptions_;
};

}  // namespace Scribora
