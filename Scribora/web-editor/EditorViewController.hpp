#pragma once

// The content of the web editor's window: the editor page of the product's
// web site in a web view, signed in through an auto-login address, kept on
// the editor's own pages (other links go to the browser), covered by the
// loading view until the page reports it is ready, with the script bridge
// in both directions, files the page hands over saved, and the page's
// panels answered natively.

#include "platform/appkit/ViewController.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/web/Delegates.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform::appkit {
class HostingView;
class Window;
}  // namespace platform::appkit
namespace platform::foundation {
class URL;
}
namespace platform::web {
class WebView;
}

namespace Scribora {

class DraggableWebView;
class EditorScriptRequest;
class EditorState;

class EditorDelegate : public virtual platform::appkit::WeakReferenceable {
public:
    virtual ~EditorDelegate() = default;
    virtual void editorDidFinishLoading() = 0;
};

class EditorViewController final : public platform::appkit::ViewController,
                                   public platform::web::NavigationDelegate,
                                   public platform::web::UIDelegate,
                                   public platform::web::ScriptMessageHandler {
public:
    EditorViewController();
    ~EditorViewController() override;

    // Builds the view, the web view and the loading view, then starts the session.
    void loadView();
    bool isViewLoaded() const { return view() != nullptr; }
    // The view's and the web view's size; loads the view on first use.
    void resizeContent(platform::ui::Size size);
    // Loads the auto-login address, or the login page without a stored session.
    void refreshEditorSession();
    std::optional<platform::foundation::URL> getAutoLoginUrl(const std::string& username, const std::string& token,
                                                             const std::optional<std::string>& tempTextId) const;
    // Whether the address may be shown inside the web view.
    bool isAllowed(const platform::foundation::URL& url) const;
    void sendMessage(const EditorScriptRequest& message);
    // A second later: the web view is shown and the delegate told.
    void onEditorDidFinishLoading();
    void showErrorView();
    void reloadEditor();
    // Asks for a folder and writes the file there under a free name.
    void saveFile(const std::string& filename, const std::string& fileExtension, const std::string& data);

    const std::shared_ptr<DraggableWebView>& webView() const { return webView_; }
    bool hasWebView() const { return webView_ != nullptr; }
    const std::shared_ptr<platform::appkit::HostingView>& loadingStateView() const { return loadingStateView_; }

    std::shared_ptr<EditorState> editorState;
    platform::appkit::WeakRef<EditorDelegate> editorDelegate;
    platform::appkit::WeakRef<platform::appkit::Window> window;
    const std::string appVersion;
    const std::string contentHandlerName = "macApp";

    // The web view's delegates.
    void userContentController(platform::web::UserContentController& controller,
                               const platform::web::ScriptMessage& message) override;
    void decidePolicyForNavigationAction(platform::web::WebView& webView,
                                         const platform::web::NavigationAction& action,
                                         std::function<void(platform::web::NavigationActionPolicy)> decisionHandler) override;
    void didFinish(platform::web::WebView& webView, platform::web::Navigation navigation) override;
    void didFail(platform::web::WebView& webView, platform::web::Navigation navigation,
                 const platform::foundation::URLError& error) override;
    void didFailProvisionalNavigation(platform::web::WebView& webView, platform::web::Navigation navigation,
                                      const platform::foundation::URLError& error) override;
    void webContentProcessDidTerminate(platform::web::WebView& webView) override;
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

private:
    void setupWebView();
    void load(const platform::foundation::URL& url, std::chrono::seconds timeout);

    platform::foundation::Logger log_;
    std::shared_ptr<DraggableWebView> webView_;
    std::shared_ptr<platform::appkit::HostingView> loadingStateView_;
    // The address this controller itself last asked the web view to load.
    std::optional<std::string> ownLoad_;
};

}  // namespace Scribora
