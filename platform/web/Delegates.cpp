/*
 * Gives the answers used when a delegate overrides nothing: navigations go ahead, content that
 * cannot be shown is downloaded, no window is opened and panels are answered as if dismissed.
 * Every default that receives a handler calls it once before returning, so neither a load nor a
 * page's script is left waiting.
 */
#include "platform/web/Delegates.hpp"

#include "platform/web/WebView.hpp"

namespace platform::web {

void NavigationDelegate::decidePolicyForNavigationAction(WebView&, const NavigationAction&,
                                                         std::function<void(NavigationActionPolicy)> decisionHandler) {
    decisionHandler(NavigationActionPolicy::allow);
}

void NavigationDelegate::decidePolicyForNavigationResponse(WebView&, const NavigationResponse& response,
                                                           std::function<void(NavigationResponsePolicy)> decisionHandler) {
    decisionHandler(response.canShowMIMEType ? NavigationResponsePolicy::allow : NavigationResponsePolicy::download);
}

std::shared_ptr<WebView> UIDelegate::createWebView(WebView&, const WebViewConfiguration&, const NavigationAction&,
                                                   const WindowFeatures&) {
    return nullptr;
}

void UIDelegate::runJavaScriptAlertPanel(WebView&, const std::string&, const FrameInfo&, std::function<void()> completion) {
    completion();
}

void UIDelegate::runJavaScriptConfirmPanel(WebView&, const std::string&, const FrameInfo&,
                                           std::function<void(bool)> completion) {
    // False is what a page's confirm() gets when the user cancels.
    completion(false);
}

void UIDelegate::runOpenPanel(WebView&, const OpenPanelParameters&, const FrameInfo&,
                              std::function<void(std::optional<std::vector<foundation::URL>>)> completion) {
    // No value means that nothing was chosen, which is distinct from an empty list.
    completion(std::nullopt);
}

}  // namespace platform::web
