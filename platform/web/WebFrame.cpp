/*
 * Runs one document's scripts and answers what their globals ask. startScripting() creates the
 * runtime and installs the globals, run() and evaluate() execute code in it, and stopScripting()
 * destroys it together with those of the child frames. Calls from scripts arrive through the
 * PageScriptHost methods, which pass navigation, panels and messages to the page and take cookies
 * and storage from the view's data store. The page is held weakly, so each of these methods has an
 * answer for a page that is gone.
 */
#include "platform/web/WebFrame.hpp"

#include "JavascriptRuntime/JSRuntime.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/web/WebPage.hpp"
#include "platform/web/WebView.hpp"
#include "platform/web/WebsiteDataStore.hpp"

namespace platform::web::detail {

namespace {

const foundation::Logger& pageScriptLog() {
    static const foundation::Logger log("platform.web", "PageScript");
    return log;
}

// What a page's fetch goes through: the page's own User-Agent and cookies.
class PageHTTPClient final : public JavascriptRuntime::HTTPClient {
public:
    // Weak because the page owns the frame, which owns the runtime that holds this client.
    explicit PageHTTPClient(std::weak_ptr<WebPage> page) : page_(std::move(page)) {}

    runtime::Task<foundation::HTTPResult> data(foundation::URLRequest request) override;

private:
    std::weak_ptr<WebPage> page_;
};

}  // namespace

// Locks the page separately before and after the transfer, so a slow fetch does not keep it alive.
// If the page goes away meanwhile, the result is still returned but its cookies are not stored.
runtime::Task<foundation::HTTPResult> PageHTTPClient::data(foundation::URLRequest request) {
    if (auto page = page_.lock()) request = page->prepared(std::move(request));
    const foundation::URLSession session = pageSession();
    auto transfer = session.data(std::move(request));
    foundation::HTTPResult result = co_await transfer;
    if (auto page = page_.lock()) page->storeCookies(result.response);
    co_return result;
}

WebFrame::WebFrame(std::weak_ptr<WebPage> page, FrameInfo info, foundation::URL url, HTMLDocument document)
    : page_(std::move(page)), info_(std::move(info)), url_(std::move(url)), document_(std::move(document)) {}

// Also stops the children, which may still be held by someone else.
WebFrame::~WebFrame() { stopScripting(); }

// Needs a frame already owned by a shared pointer, since shared_from_this() throws otherwise; that
// is why the constructor does not do this.
void WebFrame::startScripting(const std::vector<std::string>& handlerNames) {
    runtime_ = std::make_unique<JavascriptRuntime::JSRuntime>(std::make_shared<PageHTTPClient>(page_),
                                                               runtime::Executor::main());
    std::weak_ptr<WebFrame> weak = weak_from_this();
    // A strong capture would let the runtime keep alive the frame that owns it.
    runtime_->context().setExceptionHandler([weak](JavascriptRuntime::JSContext&, const JavascriptRuntime::JSValue& exception) {
        if (auto frame = weak.lock()) frame->reportError(exception.toString());
    });
    installPageGlobals(runtime_->context(), std::static_pointer_cast<PageScriptHost>(shared_from_this()), handlerNames);
}

// Does nothing before startScripting() or after stopScripting(), so a late script for a replaced
// document has no effect.
void WebFrame::run(const std::string& script, const std::string& sourceURL) {
    if (runtime_) runtime_->context().evaluateScript(script, sourceURL);
}

// Returns either the value as JSON text or the text of the uncaught exception: `1 + 1` gives "2",
// and a value without JSON text gives "null".
JavaScriptResult WebFrame::evaluate(const std::string& script) {
    if (!runtime_) return {std::nullopt, "no document"};
    auto& context = runtime_->context();
    std::optional<std::string> thrown;
    // Replaces the logging handler for this one script, so its error goes to the caller instead of
    // the log.
    context.setExceptionHandler([&thrown](JavascriptRuntime::JSContext&, const JavascriptRuntime::JSValue& exception) {
        thrown = exception.toString();
    });
    const auto value = context.evaluateScript(script, "evaluateJavaScript");
    std::weak_ptr<WebFrame> weak = weak_from_this();
    // Must be put back before returning, because the temporary handler refers to the local
    // `thrown`.
    context.setExceptionHandler([weak](JavascriptRuntime::JSContext&, const JavascriptRuntime::JSValue& exception) {
        if (auto frame = weak.lock()) frame->reportError(exception.toString());
    });
    if (thrown) return {std::nullopt, *thrown};
    return {value.toJSONText().value_or("null"), std::nullopt};
}

void WebFrame::stopScripting() {
    for (auto& child : children) child->stopScripting();
    runtime_.reset();
}

// The address is set only in the constructor; another address means another frame.
std::string WebFrame::href() { return url_.absoluteString(); }

void WebFrame::navigate(const std::string& url, bool) {
    if (auto page = page_.lock()) page->navigateFrom(*this, url, NavigationType::other);
}

// Takes the same way as a navigation to the current address, so the policy is asked again.
void WebFrame::reload() {
    if (auto page = page_.lock()) page->navigateFrom(*this, url_.absoluteString(), NavigationType::reload);
}

std::string WebFrame::userAgent() {
    auto page = page_.lock();
    return page ? page->userAgent() : std::string();
}

namespace {

// Returns a pointer for immediate use only: the page is no longer held once this returns. Null
// means that the page or its view is gone.
WebsiteDataStore* dataStoreOf(const std::weak_ptr<WebPage>& weak) {
    auto page = weak.lock();
    WebView* view = page ? page->view() : nullptr;
    return view ? view->configuration().websiteDataStore.get() : nullptr;
}

}  // namespace

// Cookies are filed by host alone, while the storage methods below use the whole security origin.
std::string WebFrame::cookie() {
    auto* store = dataStoreOf(page_);
    return store ? store->cookieHeader(info_.securityOrigin.host) : std::string();
}

void WebFrame::setCookie(const std::string& cookie) {
    if (auto* store = dataStoreOf(page_)) store->setCookie(info_.securityOrigin.host, cookie);
}

std::optional<std::string> WebFrame::storageItem(const std::string& key) {
    auto* store = dataStoreOf(page_);
    return store ? store->localStorageItem(info_.securityOrigin, key) : std::nullopt;
}

void WebFrame::setStorageItem(const std::string& key, const std::string& value) {
    if (auto* store = dataStoreOf(page_)) store->setLocalStorageItem(info_.securityOrigin, key, value);
}

void WebFrame::removeStorageItem(const std::string& key) {
    if (auto* store = dataStoreOf(page_)) store->removeLocalStorageItem(info_.securityOrigin, key);
}

void WebFrame::clearStorage() {
    if (auto* store = dataStoreOf(page_)) store->clearLocalStorage(info_.securityOrigin);
}

std::vector<std::string> WebFrame::storageKeys() {
    auto* store = dataStoreOf(page_);
    return store ? store->localStorageKeys(info_.securityOrigin) : std::vector<std::string>{};
}

void WebFrame::alert(const std::string& message) {
    if (auto page = page_.lock()) page->alert(*this, message);
}

// Without a page the script gets false, as if the question had been declined.
bool WebFrame::confirm(const std::string& message) {
    auto page = page_.lock();
    return page && page->confirm(*this, message);
}

void WebFrame::open(const std::string& url) {
    if (auto page = page_.lock()) page->openWindowFrom(*this, url);
}

void WebFrame::post(const std::string& handlerName, const std::string& body) {
    if (auto page = page_.lock()) page->post(*this, handlerName, body);
}

// Serves uncaught exceptions from the runtime as well as errors that dispatchEvent() caught in
// listeners.
void WebFrame::reportError(const std::string& message) {
    pageScriptLog().error("script error in a page of %{public}s: %s", info_.securityOrigin.host, message);
}

}  // namespace platform::web::detail
