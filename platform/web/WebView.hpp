#pragma once

// A web view: loads pages through the URL session, parses their HTML and
// runs their scripts for real, each document in a script context of its own
// on the main loop (child frames too). Every navigation asks the navigation
// delegate first; panels go to the UI delegate; posted messages reach the
// configuration's script message handlers on a later pass. No browser
// engine is linked: a page is its scripts and its text, drawn as plain
// paragraphs.

#include "platform/appkit/View.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/URLRequest.hpp"
#include "platform/web/WebTypes.hpp"
#include "platform/web/WebViewConfiguration.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {

class NavigationDelegate;
class UIDelegate;

namespace detail {
class WebPage;
}

class WebView : public appkit::View {
public:
    WebView(ui::Rect frame, WebViewConfiguration configuration);
    ~WebView() override;

    const WebViewConfiguration& configuration() const { return configuration_; }

    appkit::WeakRef<NavigationDelegate> navigationDelegate;
    appkit::WeakRef<UIDelegate> uiDelegate;
    // Sent as the User-Agent field and seen as `navigator.userAgent`.
    std::optional<std::string> customUserAgent;
    bool drawsBackground = true;
    bool isInspectable = false;

    // Loads into the main frame; a load still under way is superseded (its
    // provisional failure is `cancelled`).
    Navigation load(foundation::URLRequest request);
    Navigation loadHTMLString(const std::string& html, const foundation::URL& baseURL);
    void reload();
    void stopLoading();
    // The committed document's address; none before the first commit.
    std::optional<foundation::URL> url() const;
    bool isLoading() const;
    std::string title() const;

    // Runs in the main frame on a later pass.
    void evaluateJavaScript(const std::string& script, std::function<void(const JavaScriptResult&)> completion);

    // The https authorities every web view of the process trusts besides the
    // system's (tests' loopback servers).
    static void setTrustedCertificateAuthorities(std::optional<std::string> pem);

    // The page sees presses, drags and releases as mousedown, mousemove and
    // mouseup events.
    void mouseDown(const appkit::Event& event) override;
    void mouseDragged(const appkit::Event& event) override;
    void mouseUp(const appkit::Event& event) override;

    // What the page shows: its text, one paragraph an entry.
    std::vector<std::string> paragraphs() const;
    // The addresses of the main document's child frames, in document order.
    std::vector<std::string> childFrameURLs() const;

    // A person acting on the page: clicks the link or the file input with
    // this element id (false when the page has none).
    bool clickLink(const std::string& elementID);
    bool clickFileInput(const std::string& elementID);
    // The page's content process ends (the delegate is told on a later pass).
    void terminateWebContentProcess();

private:
    WebViewConfiguration configuration_;
    std::shared_ptr<detail::WebPage> page_;
};

}  // namespace platform::web
