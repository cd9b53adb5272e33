/*
 * Runs the embedded chat page. The page first loads outside the view tree while a loading view
 * stands in for it. Its loaded event opens the way for outgoing messages and is answered with the
 * user token; its auth status then shows the page, closes the window or brings up the error state.
 * A reload drops the web view, clears the website data and builds a new one. Work that resumes
 * after a wait goes through a weak reference, because the controller may be gone by then.
 */
#include "Scribora/web-editor/AIChatViewController.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/web-editor/AIChatAnalytics.hpp"
#include "Scribora/web-editor/AIChatEventParser.hpp"
#include "Scribora/web-editor/AIChatLoadingStateView.hpp"
#include "Scribora/web-editor/AIChatOutboundMessage.hpp"
#include "Scribora/web-editor/AIChatState.hpp"
#include "Scribora/web-editor/DraggableWebView.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "Scribora/web-editor/EditorAssistantWindow.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/HTTPCookieStorage.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/runtime/CompletionSource.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/web/UserContentController.hpp"
#include "platform/web/WebViewConfiguration.hpp"
#include "platform/web/WebsiteDataStore.hpp"

#include <stdexcept>
#include <variant>

namespace Scribora {

namespace appkit = platform::appkit;
namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace ui = platform::ui;
namespace web = platform::web;
using foundation::URL;

namespace {

constexpr ui::Size kChatLoadingViewSize{300, 300};
constexpr auto kChatLoadTimeout = std::chrono::seconds(10);

SourceLocation chatLocation(const char* function, int line) { return {"Scribora/AIChatViewController", function, line}; }

// Gives a fixed text when the bundle has no such entry or it is not a string, so the user agent
// built from it always has a version part.
std::string chatAppVersion() {
    const auto value = foundation::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    return value && value->string() ? *value->string() : "unknown-version";
}

// Read once, on the first call, and kept for the life of the process; later web views reuse the
// same text.
const std::string& operatingSystemVersionText() {
    static const std::string text = foundation::ProcessEnvironment::shared().operatingSystemVersionString();
    return text;
}

}  // namespace

// Only the state object, version text and logger are made here. Subscriptions, views and the page
// load wait for loadView(), so chatState can be handed out before any of them exist.
AIChatViewController::AIChatViewController()
    : chatState(std::make_shared<AIChatState>()), appVersion(chatAppVersion()), log_(appLogger("AIChatViewController")) {}

AIChatViewController::~AIChatViewController() = default;

void AIChatViewController::loadView() {
    log_.debug("💬 %s", "loadView()");
    appkit::WeakRef<AIChatViewController> weak(this);
    // The first value is skipped; a page that has just loaded gets its theme from showWebView().
    // Later changes run as a main actor task, where updateTheme() reads the appearance afresh
    // instead of using the delivered value.
    subscriptions_.push_back(appkit::Application::shared().effectiveAppearanceName.publisher().dropFirst().sink(
        [weak](const std::string&) {
            runMainActorTask([weak]() -> runtime::Task<void> {
                if (auto* self = weak.get()) self->updateTheme();
                co_return;
            });
        }));
    // The order of the two filters matters. For the names A, A, B, removing duplicates first
    // leaves A, B, and dropping one leaves B, the real change. Dropping first would leave A, B and
    // log out an account that had not changed.
    subscriptions_.push_back(AccountController::shared().username.publisher().removeDuplicates().dropFirst().sink(
        [weak](const std::optional<std::string>& username) {
            if (auto* self = weak.get()) self->accountChanged(username);
        }));

    // The view must be set before setupWebView(), which takes the web view's first frame from
    // view()->bounds().
    setView(std::make_shared<appkit::View>());
    setupWebView();

    // The hosting view's closures take the state and a weak reference, not the controller itself.
    // The controller owns that hosting view, so a strong reference back would keep both alive for
    // good.
    auto state = chatState;
    loadingStateView_ = std::make_shared<appkit::HostingView>(
        [state, weak] {
            return AIChatLoadingStateView{appLogger("AIChatLoadingStateView"), state, [weak] {
                                              runMainActorTask([weak]() -> runtime::Task<void> {
                                                  if (auto* self = weak.get()) co_await self->reloadChat();
                                              });
                                          }}
                .body();
        },
        ui::Rect{0, 0, kChatLoadingViewSize.width, kChatLoadingViewSize.height});
    view()->wantsLayer = true;
    view()->addSubview(loadingStateView_);
    loadingStateView_->translatesAutoresizingMaskIntoConstraints = false;
    loadingStateView_->centreInSuperview();
    loadAIChat();
}

void AIChatViewController::resizeContent(ui::Size size) {
    // The first size to arrive is what loads the view. After that only width and height change;
    // the origin stays where it was.
    if (!isViewLoaded()) loadView();
    const ui::Rect frame = view()->frame();
    view()->setFrame({frame.x, frame.y, size.width, size.height});
}

// Logs the page out, then reloads it. The empty token has to go first: reloadChat() marks the page
// as not ready and takes the web view away, after which sendEncoded() would refuse the message.
void AIChatViewController::accountChanged(const std::optional<std::string>& username) {
    log_.info("user account changed to %s > logging out and reloading", username.value_or("<nil>"));
    appkit::WeakRef<AIChatViewController> weak(this);
    runMainActorTask([weak]() -> runtime::Task<void> {
        if (auto* self = weak.get())
            self->sendMessage(AIChatUpdateUserTokenMessage(std::string(AIChatUpdateUserTokenMessage::emptyToken)),
                              "loadView()");
        if (auto* self = weak.get()) co_await self->reloadChat();
        // Runs after the reload has ended, and also when the controller has gone meanwhile, as it
        // touches shared objects only.
        if (!Tracker::shared().isAuthenticated()) EditorAssistantController::shared().floatingWindow().close();
    });
}

void AIChatViewController::setupWebView() {
    // A new configuration for each web view gives each page its own content controller.
    // userContentController() compares that pointer to tell the current page from a replaced one.
    web::WebViewConfiguration configuration;
    configuration.userContentController->addScriptMessageHandler(*this, contentHandlerName);
    configuration.preferences.javaScriptCanOpenWindowsAutomatically = true;
    configuration.preferences.tabFocusesLinks = false;
    webView_ = std::make_shared<DraggableWebView>(view()->bounds(), configuration);
    webView_->pinEdgesToSuperview();
    // Both delegates are set before loadAIChat() is called, so a failure of the very first load is
    // reported here too. The web view is not added to the view yet; showWebView() does that.
    webView_->navigationDelegate = this;
    webView_->uiDelegate = this;
    webView_->drawsBackground = false;
    webView_->customUserAgent =
        "WKWebview (Macintosh; Mac OS " + operatingSystemVersionText() + ") ScriboraDesktopMac/" + appVersion;
}

void AIChatViewController::loadAIChat() {
    constexpr const char* method = "loadAIChat()";
    // The web view is missing after showErrorView() and while reloadChat() is clearing data; a
    // load asked for then is logged and dropped.
    if (!webView_) {
        log_.error("💬 %s > no web view", method);
        return;
    }
    const URL& url = AppConstants::aiChatURL();
    log_.debug("💬 %s > loading %s", method, url.absoluteString());
    // Nothing is cached on the way, so every load reaches the chat's host.
    webView_->load(foundation::URLRequest(url, kChatLoadTimeout));
}

runtime::Task<void> AIChatViewController::reloadChat() {
    // Cleared before the wait, so that nothing is sent to the new page until it has reported
    // itself loaded.
    webViewIsReady_ = false;
    chatState->loadingState.set(AIChatState::LoadingState::loading);
    // Off screen and out of use at once, but kept until the data is cleared:
    // a message sent just before (the empty token) still reaches its page.
    auto previous = std::move(webView_);
    if (previous) previous->removeFromSuperview();
    // Taken before the wait, since this may dangle afterwards. No member may be touched between
    // the co_await and the check of this reference.
    appkit::WeakRef<AIChatViewController> weak(this);
    co_await clearWebsiteData();
    // Released before the new web view is made, and also when the controller no longer exists.
    previous.reset();
    if (!weak.get()) co_return;
    setupWebView();
    loadAIChat();
}

// Uses no members, so it can run to its end even if the controller is destroyed during one of its
// waits.
runtime::Task<void> AIChatViewController::clearWebsiteData() {
    // The earliest possible time as the limit takes in cookies of every age.
    foundation::HTTPCookieStorage::shared().removeCookies(runtime::WallTime::min());
    const auto store = web::WebsiteDataStore::defaultDataStore();
    const auto types = web::WebsiteDataStore::allWebsiteDataTypes();
    // Shared between this coroutine and the callback, which fills the list while the coroutine is
    // suspended.
    auto records = std::make_shared<std::vector<web::WebsiteDataRecord>>();
    runtime::CompletionSource fetched;
    store->fetchDataRecords(types, [records, fetched](std::vector<web::WebsiteDataRecord> found) {
        *records = std::move(found);
        fetched.complete();
    });
    co_await fetched.task();
    // Records are removed one after another, each awaited: with three records there are three
    // waits in turn, and with none the loop is skipped. The new page therefore starts loading only
    // after the last removal has been confirmed.
    for (const auto& record : *records) {
        runtime::CompletionSource removed;
        store->removeData(record.dataTypes, {record}, [removed] { removed.complete(); });
        co_await removed.task();
    }
}

// Returns at once; the page appears about a second later, from a task. Whatever the task needs is
// looked up after the pause, because an error or a reload may have taken the web view away by
// then.
void AIChatViewController::showWebView() {
    constexpr const char* method = "showWebView()";
    log_.debug("💬 %s", method);
    appkit::WeakRef<AIChatViewController> weak(this);
    runMainActorTask([weak, method]() -> runtime::Task<void> {
        try {
            co_await runtime::sleep(std::chrono::seconds(1));
        } catch (const runtime::CancellationError&) {
            // Shown all the same.
        }
        auto* self = weak.get();
        if (!self) co_return;
        if (!self->webView_) {
            self->log_.error("💬 %s > no web view", method);
            co_return;
        }
        // A repeated authenticated event finds the web view already in place, so it is neither
        // added again nor sent the theme a second time.
        if (self->webView_->superview() != self->view()) {
            self->updateTheme();
            // The view may have been resized since setupWebView() took its bounds, so the frame is
            // set again.
            self->webView_->setFrame(self->view()->bounds());
            self->view()->addSubview(self->webView_);
        }
        self->chatState->loadingState.set(AIChatState::LoadingState::done);
    });
}

void AIChatViewController::showErrorView() {
    constexpr const char* method = "showErrorView()";
    log_.debug("💬 %s", method);
    // Set before the check below, so the error state appears even when there is no web view left
    // to remove.
    chatState->loadingState.set(AIChatState::LoadingState::error);
    if (!webView_) return;
    log_.debug("💬 %s > removing web view to show error", method);
    webView_->removeFromSuperview();
    // Without a web view, sending and loading are refused; the way back is reloadChat(), which
    // builds a new one.
    webView_.reset();
}

void AIChatViewController::updateTheme() {
    // Any appearance name other than this one counts as light. If the page is not ready, the
    // message is dropped, and showWebView() sends the theme once more when the page appears.
    const bool dark = appkit::Application::shared().effectiveAppearanceName.get() == appkit::kAppearanceNameDarkAqua;
    sendMessage(AIChatChangeThemeMessage(dark ? AIChatChangeThemeMessage::Theme::dark : AIChatChangeThemeMessage::Theme::light),
                "updateTheme()");
}

void AIChatViewController::sendMessage(const AIChatUpdateUserTokenMessage& message, std::string_view caller) {
    // Encoding is passed as a function so that it runs only after the checks in sendEncoded().
    // Capturing by reference works because it is called before sendEncoded() returns.
    sendEncoded(message.detail.name, [&message] { return encodeAIChatMessage(message); }, caller);
}

void AIChatViewController::sendMessage(const AIChatChangeThemeMessage& message, std::string_view caller) {
    sendEncoded(message.detail.name, [&message] { return encodeAIChatMessage(message); }, caller);
}

void AIChatViewController::sendEncoded(const std::string& name, const std::function<std::string()>& encode,
                                       std::string_view caller) {
    constexpr const char* method = "sendMessage(message:caller:)";
    if (!webView_) {
        log_.error("💬 %s %{public}s > no web view", method, name);
        return;
    }
    // A message that comes too early is logged and dropped, not queued, so the caller has to send
    // it again later.
    if (!webViewIsReady_) {
        log_.error("💬 %s %{public}s> web view is not ready yet", method, name);
        return;
    }
    std::string json;
    try {
        json = encode();
    } catch (const std::exception& error) {
        reportAndLogError("💬 Failed to encode message", error, chatLocation(method, __LINE__));
        return;
    }
    // The token message carries the user's ID token: never in the clear.
    log_.debug("💬 %s > \n%{private}s", method, json);
    // A failure names the message and the caller, not the script, which may hold the token.
    webView_->evaluateJavaScript(
        aiChatDispatchScript(json), [name, caller = std::string(caller), method](const web::JavaScriptResult& result) {
            // This runs after sendEncoded() may have returned, so the closure holds its own copies
            // of the name and the caller; the string view passed in could be dangling by then.
            if (!result.error) return;
            reportAndLogError(std::string("💬 ") + method + " > executing script failed for " + name +
                                  "\ncalled from: " + caller,
                              std::runtime_error(*result.error), chatLocation(method, __LINE__));
        });
}

void AIChatViewController::userContentController(web::UserContentController& controller,
                                                 const web::ScriptMessage& message) {
    constexpr const char* method = "userContentController(_:didReceive:)";
    // Three checks come before any parsing: the handler's name, the content controller it came
    // through, and the sending frame with its origin. A message that fails one is logged and
    // dropped.
    if (message.name != contentHandlerName) {
        log_.error("💬 %s > message for other handler received (%{public}s", method, message.name);
        return;
    }
    // A page being replaced (its answer to the empty token) speaks no more.
    if (!webView_ || webView_->configuration().userContentController.get() != &controller) {
        log_.debug("💬 %s > message from a replaced page dropped", method);
        return;
    }
    // Only the chat page itself may speak the bridge: the token must not reach
    // a redirect host's page or another site's frame.
    const auto chatOrigin = web::SecurityOrigin::of(AppConstants::aiChatURL());
    const auto& origin = message.frameInfo.securityOrigin;
    if (!message.frameInfo.isMainFrame || !(origin == chatOrigin)) {
        log_.error("💬 %s > message from %{public}s://%{public}s:%d (%{public}s) dropped", method, origin.scheme,
                   origin.host, origin.port, message.frameInfo.isMainFrame ? "main frame" : "child frame");
        return;
    }
    handleMessage(message);
}

// Parses the body and acts on the kind of event. The usual course is the loaded event, answered
// with a token, then an auth status; tracking events are passed on and leave the page's state
// alone.
void AIChatViewController::handleMessage(const web::ScriptMessage& message) {
    constexpr const char* method = "userContentController(_:didReceive:)";
    if (message.body.empty()) {
        log_.error("💬 %s > could not convert body to UTF-8 string", method);
        return;
    }
    const auto event = AIChatEventParser::parseMessage(message.body);
    if (!event) {
        log_.error("💬 %s > could not parse message", method);
        return;
    }
    if (const auto* loaded = std::get_if<AIChatLoadedEvent>(&*event)) {
        log_.info("💬 %s > received %{public}s > now set user token", method, loaded->name);
        // Must come before the send below, or sendEncoded() would drop the token as too early.
        webViewIsReady_ = true;
        // With no ID token at hand the empty token goes out instead, so the page gets an answer
        // either way.
        sendMessage(AIChatUpdateUserTokenMessage(currentIDToken().value_or(std::string(AIChatUpdateUserTokenMessage::emptyToken))),
                    method);
    } else if (const auto* auth = std::get_if<AIChatAuthStatusEvent>(&*event)) {
        log_.info("💬 %s > received %{public}s", method, auth->name);
        switch (auth->status) {
        case AIChatAuthStatusEvent::Status::authenticated:
            log_.info("💬 %s > authenticated > finish loading", method);
            showWebView();
            break;
        case AIChatAuthStatusEvent::Status::signed_out:
            log_.info("💬 %s > signed out > closing window", method);
            EditorAssistantController::shared().floatingWindow().close();
            break;
        case AIChatAuthStatusEvent::Status::failed:
            // The page's own error text is optional; the failure is reported and the error view
            // shown with or without it.
            if (auth->error) log_.error("💬 %s > auth failed: %{public}s", method, *auth->error);
            reportAndLogErrorEvent("AIChatAuthFailed", "💬 Failed to log in", chatLocation(method, __LINE__));
            showErrorView();
            break;
        }
    } else if (const auto* tracking = std::get_if<AIChatTrackingEvent>(&*event)) {
        log_.info("💬 %s > received tracking event\n  type: %{public}s \n  event: %{public}s", method,
                  std::string(rawValue(tracking->analyticsType)), tracking->name);
        forwardAIChatTrackingEvent(*tracking);
    } else {
        // Reached by an event that parsed but is none of the three kinds handled above.
        log_.error("💬 %s > unsupported event type returned for %{public}s", method, eventName(*event));
    }
}

// Loads the page again in the same web view, without the data clearing and the new web view that
// reloadChat() brings.
void AIChatViewController::webContentProcessDidTerminate(web::WebView&) {
    log_.error("💬 %s > reloading", "webViewWebContentProcessDidTerminate(_:)");
    loadAIChat();
}

void AIChatViewController::didFail(web::WebView&, web::Navigation navigation, const foundation::URLError& error) {
    navigationFailed("webView(_:didFail:withError:)", "💬 Navigation failed", navigation, error);
}

// Called when a load fails before content starts to arrive, for example when the host cannot be
// reached; didFail() covers failures after that point. Both end in navigationFailed().
void AIChatViewController::didFailProvisionalNavigation(web::WebView&, web::Navigation navigation,
                                                        const foundation::URLError& error) {
    navigationFailed("webView(_:didFailProvisionalNavigation:withError:)", "💬 Provisional Navigation failed",
                     navigation, error);
}

void AIChatViewController::navigationFailed(const char* method, const char* report, web::Navigation navigation,
                                            const foundation::URLError& error) {
    // A load that a newer one replaced (the chat's own reloads) is no failure.
    if (error.code() == foundation::URLError::Code::cancelled) {
        log_.info("💬 %s > navigation %{public}s cancelled", method, std::to_string(navigation.identifier));
        return;
    }
    // Every other error, a timeout included, is reported and swaps the page for the error state.
    reportAndLogError(report, error, chatLocation(method, __LINE__));
    showErrorView();
}

}  // namespace Scribora
