/*
 * Forwards the view's loading and scripting calls to its WebPage, and reads the title, text and
 * addresses from the page's main frame. That frame is missing until a document is committed, so
 * the readers test for it and give an empty result. Mouse events are converted to page coordinates
 * and sent to the main frame as a small script. The click functions look an element up by id and
 * hand a copy of it to the page.
 */
#include "platform/web/WebView.hpp"

#include "platform/appkit/Event.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/web/WebFrame.hpp"
#include "platform/web/WebPage.hpp"

#include <cmath>

namespace platform::web {

// The page is made last, with a reference to a view still under construction.
WebView::WebView(ui::Rect frame, WebViewConfiguration configuration)
    : appkit::View(frame), configuration_(std::move(configuration)), page_(std::make_shared<detail::WebPage>(*this)) {}

// Runs before the view's members and base are destroyed, so the page lets go of the view while it
// is still whole. The page is shared and could outlive this pointer to it.
WebView::~WebView() { page_->detach(); }

Navigation WebView::load(foundation::URLRequest request) {
    return page_->load(std::move(request), NavigationType::other, std::nullopt);
}

Navigation WebView::loadHTMLString(const std::string& html, const foundation::URL& baseURL) {
    return page_->loadHTML(html, baseURL);
}

void WebView::reload() {
    // Builds a fresh request from the address alone, so a method, body or header fields of the
    // earlier request are not carried over. Does nothing before the first commit.
    if (const auto address = url()) page_->load(foundation::URLRequest(*address), NavigationType::reload, std::nullopt);
}

void WebView::stopLoading() { page_->stopLoading(); }

std::optional<foundation::URL> WebView::url() const {
    if (!page_->mainFrame()) return std::nullopt;
    return page_->mainFrame()->url();
}

bool WebView::isLoading() const { return page_->isLoading(); }

std::string WebView::title() const { return page_->mainFrame() ? page_->mainFrame()->document().title : std::string(); }

void WebView::evaluateJavaScript(const std::string& script, std::function<void(const JavaScriptResult&)> completion) {
    page_->evaluateJavaScript(script, std::move(completion));
}

void WebView::setTrustedCertificateAuthorities(std::optional<std::string> pem) {
    detail::setPageTrustedCertificateAuthorities(std::move(pem));
}

namespace {

// The event's place in the page: from the view's top left, in points.
ui::Point pagePoint(const appkit::View& view, const appkit::Event& event) {
    double x = event.locationInWindow.x, y = event.locationInWindow.y;
    // Window coordinates start at the frame; views at the content area.
    if (auto* window = view.window()) {
        x -= window->contentRect().x - window->frame().x;
        y -= window->contentRect().y - window->frame().y;
    }
    // Starts at the view itself and goes up to the root, taking off each frame's origin, which
    // leaves the point relative to the view's own corner.
    for (const appkit::View* v = &view; v; v = v->superview()) {
        x -= v->frame().x;
        y -= v->frame().y;
    }
    // Window y grows upward and page y downward, so y is flipped within the view's height. With no
    // content offset, a view at (20, 30) of height 200 turns the window point (50, 80) into (30,
    // 50), then (30, 150).
    return {x, view.frame().height - y};
}

void dispatchMouse(detail::WebPage& page, const char* type, ui::Point point) {
    if (!page.mainFrame()) return;
    // The coordinates are rounded to whole numbers: (30.4, 149.5) is written as clientX: 30,
    // clientY: 150. The type goes between the quotes unescaped, so it has to be a plain event
    // name, like the literals passed below.
    page.mainFrame()->run("dispatchEvent(new MouseEvent('" + std::string(type) + "', {clientX: " +
                              std::to_string(std::lround(point.x)) + ", clientY: " + std::to_string(std::lround(point.y)) +
                              "}));",
                          "mouse-event");
}

}  // namespace

void WebView::mouseDown(const appkit::Event& event) { dispatchMouse(*page_, "mousedown", pagePoint(*this, event)); }

void WebView::mouseDragged(const appkit::Event& event) { dispatchMouse(*page_, "mousemove", pagePoint(*this, event)); }

void WebView::mouseUp(const appkit::Event& event) { dispatchMouse(*page_, "mouseup", pagePoint(*this, event)); }

std::vector<std::string> WebView::paragraphs() const {
    return page_->mainFrame() ? page_->mainFrame()->document().paragraphs : std::vector<std::string>{};
}

std::vector<std::string> WebView::childFrameURLs() const {
    std::vector<std::string> urls;
    if (page_->mainFrame()) {
        // Direct children only; frames nested inside them are not listed.
        for (const auto& child : page_->mainFrame()->children) urls.push_back(child->url().absoluteString());
    }
    return urls;
}

bool WebView::clickLink(const std::string& elementID) {
    // Copying the shared pointer keeps this frame alive even if the page replaces its main frame
    // during the call.
    const auto frame = page_->mainFrame();
    if (!frame) return false;
    const auto found = frame->document().links.find(elementID);
    if (found == frame->document().links.end()) return false;
    // Copied out of the map, so the link stays valid if activating it changes the document. The
    // true returned below means the link was found, not that a navigation went ahead.
    const auto link = found->second;
    page_->activateLink(*frame, link);
    return true;
}

bool WebView::clickFileInput(const std::string& elementID) {
    const auto frame = page_->mainFrame();
    if (!frame) return false;
    const auto found = frame->document().fileInputs.find(elementID);
    if (found == frame->document().fileInputs.end()) return false;
    // A copy for the same reason as in clickLink; true likewise says only that the input exists,
    // not that a file was chosen.
    const auto input = found->second;
    page_->chooseFile(*frame, elementID, input);
    return true;
}

void WebView::terminateWebContentProcess() { page_->terminateContentProcess(); }

}  // namespace platform::web
