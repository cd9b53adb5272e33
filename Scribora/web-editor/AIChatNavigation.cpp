// What the chat's web view may load, where its downloads go and how its
// panels are answered.

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/settings-store/URLExtensions.hpp"
#include "Scribora/web-editor/AIChatViewController.hpp"
#include "Scribora/web-editor/DraggableWebView.hpp"
#include "Scribora/web-editor/UniqueDownloadURL.hpp"
#include "Scribora/web-editor/WebPanels.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/WindowStyle.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLError.hpp"
#include "platform/web/Download.hpp"

#include <algorithm>

namespace Scribora {

namespace appkit = platform::appkit;
namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace web = platform::web;
using foundation::URL;

namespace {

// The chat application's pages that may show in the chat, by path component.
const std::vector<std::string> kChatPathComponents = {"unified-ai-chat", "ai-chat"};
constexpr auto kChatRedirectTimeout = std::chrono::seconds(60);
// One above the modal panels', so the chooser stays over the floating sidebar.
constexpr int kChatOpenPanelLevel = appkit::WindowLevel::modalPanel + 1;

// Compares the full text, so two addresses that differ only by a trailing slash or a query are
// different.
bool isSameAddress(const URL& a, const URL& b) { return a.absoluteString() == b.absoluteString(); }

}  // namespace

// Answers whether an address may show in the chat itself. A redirect host passes with any path,
// the chat's own host only with one of the listed path components, and everything else is refused.
// Nothing but the log is touched.
bool AIChatViewController::isAllowed(const URL& url) const {
    constexpr const char* method = "isAllowed(url:)";
    // decidePolicyForNavigationAction turns this address into the chat's before it asks here.
    if (isSameAddress(url, AppConstants::webBaseURL())) return false;
    const auto host = url.host();
    if (!host) return false;
    const auto& redirectHosts = AppConstants::chatRedirectHosts();
    // The whole host must match; a subdomain of a listed host does not count.
    if (std::find(redirectHosts.begin(), redirectHosts.end(), *host) != redirectHosts.end()) {
        log_.debug("💬 %s > redirecting via > host %s in %s", method, *host, url.absoluteString());
        return true;
    }
    // On this host an address with "ai-chat" in its path stays in the chat, while another page of
    // the same site does not.
    if (*host == AppConstants::aiChatURL().host()) return containsPathComponent(url, kChatPathComponents);
    log_.error("💬 %s > external URL\n  host %{public}s\n  url %{public}s", method, *host, url.absoluteString());
    return false;
}

// Every path calls decide exactly once. The order of the checks matters: the base address and
// login pages need a different answer from the one isAllowed would lead to, so they are handled
// before it.
void AIChatViewController::decidePolicyForNavigationAction(web::WebView&, const web::NavigationAction& action,
                                                           std::function<void(web::NavigationActionPolicy)> decide) {
    constexpr const char* method = "webView(_:decidePolicyFor:decisionHandler:)";
    if (action.shouldPerformDownload) {
        decide(web::NavigationActionPolicy::download);
        return;
    }
    const URL& url = action.request.url();
    // An address without a scheme gets the empty string and is cancelled with the others that are
    // not http or https. Those are dropped quietly and not handed to the browser.
    const std::string scheme = url.scheme().value_or("");
    if (url.absoluteString().empty() || (scheme != "http" && scheme != "https")) {
        decide(web::NavigationActionPolicy::cancel);
        return;
    }
    for (const auto& fragment : AppConstants::chatBlockedFragments()) {
        // Looks for the fragment anywhere in the address, query included, so a short fragment
        // would block more than one host.
        if (url.absoluteString().find(fragment) != std::string::npos) {
            log_.info("💬 %s > cookiebot is blocked", method);
            decide(web::NavigationActionPolicy::cancel);
            return;
        }
    }
    // Must stay ahead of isAllowed, which refuses the base address and would so send it to the
    // browser.
    if (isSameAddress(url, AppConstants::webBaseURL())) {
        decide(web::NavigationActionPolicy::cancel);
        // The pending navigation has been cancelled; the chat is loaded as a request of its own,
        // with a limit of 60 seconds.
        if (webView()) webView()->load(foundation::URLRequest(AppConstants::aiChatURL(), kChatRedirectTimeout));
        showWebView();
        log_.info("💬 %s > redirecting base URL to chat", method);
        return;
    }
    // A login page means the session is not signed in. The chat is loaded again and the login page
    // itself is not shown, even on a host that isAllowed would accept.
    if (containsPathComponent(url, {"login"})) {
        log_.error("💬 %s > navigating to login > reloading with credentials", method);
        loadAIChat();
        decide(web::NavigationActionPolicy::cancel);
        return;
    }
    if (isAllowed(url)) {
        decide(web::NavigationActionPolicy::allow);
        return;
    }
    log_.error("💬 %s > url %s is not allowed > opening browser", method, url.absoluteString());
    // The web view has its answer before the browser is involved. Only http and https addresses
    // get this far, because of the scheme check above.
    decide(web::NavigationActionPolicy::cancel);
    runMainActorTask([url]() -> runtime::Task<void> {
        openURLInBrowser(url);
        co_return;
    });
}

void AIChatViewController::decidePolicyForNavigationResponse(web::WebView&, const web::NavigationResponse& response,
                                                             std::function<void(web::NavigationResponsePolicy)> decide) {
    // A type the web view cannot display, such as an archive, is turned into a download, which
    // then arrives in navigationResponseDidBecomeDownload.
    decide(response.canShowMIMEType ? web::NavigationResponsePolicy::allow : web::NavigationResponsePolicy::download);
}

void AIChatViewController::navigationActionDidBecomeDownload(web::WebView&, const web::NavigationAction&,
                                                             web::Download& download) {
    // The download reports to its delegate, so without this line the destination, finish and
    // failure methods below would not be called for it.
    download.delegate = this;
}

void AIChatViewController::navigationResponseDidBecomeDownload(web::WebView&, const web::NavigationResponse&,
                                                               web::Download& download) {
    // The same link for downloads that began as a response the view could not show.
    download.delegate = this;
}

void AIChatViewController::decideDestination(web::Download&, const foundation::HTTPURLResponse&,
                                             const std::string& suggestedFilename,
                                             std::function<void(std::optional<URL>)> completion) {
    constexpr const char* method = "download(_:decideDestinationUsing:suggestedFilename:completionHandler:)";
    const auto folder = foundation::downloadsDirectory();
    // completion must be called on this path too, since the download waits for its answer; an
    // empty one means there is no place to save it.
    if (!folder) {
        log_.error("💬 %s > Could not resolve Downloads directory", method);
        completion(std::nullopt);
        return;
    }
    const URL destination = uniqueDownloadURL(URL::fileURL(*folder / suggestedFilename));
    log_.info("💬 %s > Downloading to %s", method, destination.path());
    completion(destination);
}

// Only logs: the file is already at the destination chosen earlier.
void AIChatViewController::downloadDidFinish(web::Download&) {
    log_.info("💬 %s > Download finished successfully", "downloadDidFinish(_:)");
}

// The unnamed last parameter is the resume data. It is ignored, so a failed download is not
// continued from here.
void AIChatViewController::didFailWithError(web::Download&, const foundation::URLError& error,
                                            const std::optional<std::string>&) {
    log_.error("💬 %s > Download failed: %s", "download(_:didFailWithError:resumeData:)", error.localizedDescription());
}

std::shared_ptr<web::WebView> AIChatViewController::createWebView(web::WebView&, const web::WebViewConfiguration&,
                                                                  const web::NavigationAction& action,
                                                                  const web::WindowFeatures&) {
    // Only web addresses leave for the browser: a page's script must not
    // open files, other applications or our own sign-in link.
    if (!action.request.url().absoluteString().empty()) openURLInBrowser(action.request.url());
    // Null means no second web view is made for the page's request.
    return nullptr;
}

void AIChatViewController::runJavaScriptAlertPanel(web::WebView&, const std::string& message, const web::FrameInfo&,
                                                   std::function<void()> completion) {
    showJavaScriptAlert(message);
    // The page's script stands still until completion is called, so it comes after the alert.
    completion();
}

void AIChatViewController::runJavaScriptConfirmPanel(web::WebView&, const std::string& message, const web::FrameInfo&,
                                                     std::function<void(bool)> completion) {
    // completion is handed over with the message and not called here, since it takes the user's
    // answer and may be called only once.
    showJavaScriptConfirmAlert(message, completion);
}

void AIChatViewController::runOpenPanel(web::WebView&, const web::OpenPanelParameters&, const web::FrameInfo&,
                                        std::function<void(std::optional<std::vector<URL>>)> completion) {
    // The delegate is held weakly and can be gone. The page then gets the same answer as for a
    // cancelled chooser and is not left waiting.
    if (!delegate.get()) {
        completion(std::nullopt);
        return;
    }
    // Brings the application to the front first, so the chooser does not open behind another one's
    // windows.
    appkit::Application::shared().activate(true);
    chooseOneFileForPage(completion, kChatOpenPanelLevel);
}

}  // namespace Scribora
