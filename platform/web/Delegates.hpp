#pragma once

// The delegates a web view calls on the main thread. Each decision handler
// must be called once; it may be called later. A web view holds its
// delegates weakly.

#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/URLError.hpp"
#include "platform/web/WebTypes.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {

class Download;
class UserContentController;
class WebViewConfiguration;

class ScriptMessageHandler : public virtual appkit::WeakReferenceable {
public:
    virtual void userContentController(UserContentController& controller, const ScriptMessage& message) = 0;
};

class NavigationDelegate : public virtual appkit::WeakReferenceable {
public:
    virtual void decidePolicyForNavigationAction(WebView& webView, const NavigationAction& action,
                                                 std::function<void(NavigationActionPolicy)> decisionHandler);
    virtual void decidePolicyForNavigationResponse(WebView& webView, const NavigationResponse& response,
                                                   std::function<void(NavigationResponsePolicy)> decisionHandler);
    virtual void didStartProvisionalNavigation(WebView&, Navigation) {}
    virtual void didCommit(WebView&, Navigation) {}
    virtual void didFinish(WebView&, Navigation) {}
    // Before the commit: a transport failure, or `cancelled` for a load a
    // newer one superseded.
    virtual void didFailProvisionalNavigation(WebView&, Navigation, const foundation::URLError&) {}
    // After the commit (a script of the document could not be loaded, or a
    // newer load superseded the document's).
    virtual void didFail(WebView&, Navigation, const foundation::URLError&) {}
    virtual void webContentProcessDidTerminate(WebView&) {}
    virtual void navigationActionDidBecomeDownload(WebView&, const NavigationAction&, Download&) {}
    virtual void navigationResponseDidBecomeDownload(WebView&, const NavigationResponse&, Download&) {}
};

class UIDelegate : public virtual appkit::WeakReferenceable {
public:
    // A new-window request; by default none is made.
    virtual std::shared_ptr<WebView> createWebView(WebView& webView, const WebViewConfiguration& configuration,
                                                   const NavigationAction& action, const WindowFeatures& features);
    // The page's script waits until the completion is called; one not called
    // before the handler returns answers as the default (go on; false; none).
    virtual void runJavaScriptAlertPanel(WebView& webView, const std::string& message, const FrameInfo& frame,
                                         std::function<void()> completion);
    virtual void runJavaScriptConfirmPanel(WebView& webView, const std::string& message, const FrameInfo& frame,
                                           std::function<void(bool)> completion);
    virtual void runOpenPanel(WebView& webView, const OpenPanelParameters& parameters, const FrameInfo& frame,
                              std::function<void(std::optional<std::vector<foundation::URL>>)> completion);
};

class DownloadDelegate : public virtual appkit::WeakReferenceable {
public:
    // None cancels the download.
    virtual void decideDestination(Download& download, const foundation::HTTPURLResponse& response,
                                   const std::string& suggestedFilename,
                                   std::function<void(std::optional<foundation::URL>)> completion) = 0;
    virtual void downloadDidFinish(Download&) {}
    virtual void didFailWithError(Download&, const foundation::URLError&, const std::optional<std::string>& /*resumeData*/) {}
};

}  // namespace platform::web
