/*
 * Hosts the editor page in a web view and decides what it may load, show and save. loadView() puts
 * up the loading view and starts a login load in a web view that isn't on screen yet. The page's
 * READY message, or a redirect from the base URL, adds the web view on top a second later and sets
 * the state to done. A failed navigation drops the web view and sets the error state, from which
 * retry builds a new one. Methods that need the web view therefore check for it first. Requests
 * leave through sendMessage(); responses arrive in userContentController().
 */
#include "Scribora/web-editor/EditorViewController.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/URLExtensions.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/web-editor/DraggableWebView.hpp"
#include "Scribora/web-editor/EditorLoadingStateView.hpp"
#include "Scribora/web-editor/EditorScriptMessages.hpp"
#include "Scribora/web-editor/EditorState.hpp"
#include "Scribora/web-editor/UniqueDownloadURL.hpp"
#include "Scribora/web-editor/WebPanels.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/FileDescriptor.hpp"
#include "platform/foundation/PercentEncoding.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/URLComponents.hpp"
#include "platform/foundation/URLError.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/web/UserContentController.hpp"
#include "platform/web/WebView.hpp"
#include "platform/web/WebViewConfiguration.hpp"

#include <array>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Scribora {

namespace appkit = platform::appkit;
namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace ui = platform::ui;
namespace web = platform::web;
using foundation::URL;

namespace {

// Fixed size of the loading view, used both to create it and to centre it again on each resize.
constexpr ui::Size kEditorLoadingViewSize{300, 300};
// The pages the editor may show inside its web view, by path component.
const std::vector<std::string> kEditorPageComponents = {"editor",   "user-login",      "login",           "logout",
                                                        "register", "team-dictionary", "team-style-guide"};
// A cookie-consent service's content host and a tag manager's host: never loaded.
constexpr std::array<std::string_view, 2> kEditorBlockedHostFragments = {"consentcdn.cookiebot.com",
                                                                         "googletagmanager.com"};

SourceLocation editorViewLocation(const char* function, int line) { return {"Scribora/EditorViewController", function, line}; }

std::string editorAppVersion() {
    const auto bundle = foundation::Bundle::main();
    const auto value = bundle.objectForInfoDictionaryKey("CFBundleShortVersionString");
    return value && value->string() ? *value->string() : "unknown-version";
}

// Writes `data` to a file that does not exist yet; never replaces one.
void writeNewEditorFile(const std::filesystem::path& path, const std::string& data) {
    // O_EXCL makes the open fail if the path exists, even when another program created the file
    // after uniqueDownloadURL() chose the name.
    foundation::FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.isValid()) throw std::system_error(errno, std::generic_category(), "cannot create the file");
    std::size_t written = 0;
    // One write may take only part of the data, so the loop goes on from the bytes already
    // written: 10 bytes with a first write of 4 leave 6 for the next round. Empty data skips the
    // loop and leaves an empty file.
    while (written < data.size()) {
        const ssize_t n = ::write(fd.get(), data.data() + written, data.size() - written);
        // A signal interrupted the call before anything was written; the same range is simply
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 need not set errno, hence EIO as the fallback code.
        if (n <= 0) throw std::system_error(errno ? errno : EIO, std::generic_category(), "cannot write the file");
        written += std::size_t(n);
    }
}

}  // namespace

EditorViewController::EditorViewController()
    : editorState(std::make_shared<EditorState>()),
      appVersion(editorAppVersion()),
      log_(appLogger("EditorViewController")) {}

EditorViewController::~EditorViewController() = default;

// The order matters: setupWebView() reads the view's bounds, so the view comes first, and
// refreshEditorSession() needs the web view, so it comes last. The web view isn't added as a
// subview here; the loading view stays visible until the page is ready.
void EditorViewController::loadView() {
    log_.debug("📝 %s", "loadView()");
    setView(std::make_shared<appkit::View>());
    setupWebView();
    auto state = editorState;
    // The controller keeps the hosting view, whose closures would keep the controller in turn if
    // they held it strongly. With a weak reference, a retry after the controller is gone does
    // nothing.
    appkit::WeakRef<EditorViewController> weak(this);
    loadingStateView_ = std::make_shared<appkit::HostingView>(
        [state, weak] {
            return EditorLoadingStateView{appLogger("EditorLoadingStateView"), state, [weak] {
                                              if (auto* controller = weak.get()) controller->reloadEditor();
                                          }}
                .body();
        },
        ui::Rect{0, 0, kEditorLoadingViewSize.width, kEditorLoadingViewSize.height});
    view()->wantsLayer = true;
    view()->addSubview(loadingStateView_);
    refreshEditorSession();
}

// Makes a web view and connects it to this controller, but neither loads a page nor puts it on
// screen. It runs again for each reload, so everything a new web view needs must be set here.
void EditorViewController::setupWebView() {
    web::WebViewConfiguration configuration;
    // Must be the same name that userContentController() compares with, or the page's messages are
    // turned down there.
    configuration.userContentController->addScriptMessageHandler(*this, contentHandlerName);
    // Pages open windows only on a person's action.
    configuration.preferences.javaScriptCanOpenWindowsAutomatically = false;
    configuration.preferences.tabFocusesLinks = false;
    webView_ = std::make_shared<DraggableWebView>(view()->bounds(), configuration);
    webView_->navigationDelegate = this;
    webView_->uiDelegate = this;
    webView_->drawsBackground = false;
    webView_->customUserAgent = "WKWebview (Macintosh; Mac OS " +
                                foundation::ProcessEnvironment::shared().operatingSystemVersionString() +
                                ") MerivoxDesktopMac/" + appVersion;
}

// The address is noted before the load starts, because the navigation policy compares against it
// to recognise the controller's own loads. Only the latest one is remembered.
void EditorViewController::load(const URL& url, std::chrono::seconds timeout) {
    ownLoad_ = url.absoluteString();
    webView_->load(foundation::URLRequest(url, timeout));
}

// Starts a load in the existing web view: the automatic login when profile, email and token are
// all there, otherwise the login page. It doesn't touch the loading state, so callers that want
// the loading view back set that themselves, as reloadEditor() does.
void EditorViewController::refreshEditorSession() {
    constexpr const char* method = "refreshEditorSession()";
    log_.debug("📝 %s", method);
    if (!webView_) {
        log_.error("📝 %s > no web view", method);
        return;
    }
    const auto profile = UserProfile::stored();
    const auto token = currentIDToken();
    if (!profile || !profile->email || !token) {
        log_.error("📝 %s > no session data > showing login", method);
        load(AppConstants::webBaseURL().appendingPathComponent("user-login"), std::chrono::seconds(60));
        return;
    }
    const auto url = getAutoLoginUrl(*profile->email, *token, std::nullopt);
    if (!url) {
        log_.error("📝 %s > could not get auto login URL", method);
        return;
    }
    load(*url, std::chrono::seconds(10));
}

// Builds the login address in steps: the token as a query item, then the email appended to the
// already encoded query. Returns nothing, after logging, if the base URL can't be parsed or the
// result isn't a URL.
std::optional<URL> EditorViewController::getAutoLoginUrl(const std::string& username, const std::string& token,
                                                         const std::optional<std::string>& tempTextId) const {
    constexpr const char* method = "getAutoLoginUrl(username:token:tempTextId:)";
    auto components = foundation::URLComponents::parse(AppConstants::webBaseURL().absoluteString());
    if (!components) {
        log_.error("📝 %s > could not create url components from base URL", method);
        return std::nullopt;
    }
    components->setPath("/webextension/login");
    components->setQueryItems(std::vector<foundation::URLQueryItem>{{"addon_token", token}});
    // The plus sign is encoded too, since servers commonly read a bare one in a query as a space:
    // a name "a+b" is sent as "a%2Bb".
    if (const auto query = components->percentEncodedQuery()) {
        // "&" and "=" in an address would start items of their own.
        const auto email =
            foundation::percentEncoded(username, foundation::CharacterSet::urlQueryAllowed().removing("+&="));
        components->setPercentEncodedQuery(*query + "&email=" + email);
    }
    if (tempTextId) {
        auto items = components->queryItems().value_or(std::vector<foundation::URLQueryItem>{});
        items.push_back({"temp_text_id", foundation::percentEncoded(*tempTextId, foundation::CharacterSet::alphanumerics())});
        components->setQueryItems(items);
    }
    auto url = components->url();
    if (!url) log_.error("📝 %s > could not build URL", method);
    return url;
}

// Says whether a page may open inside the web view. The automatic login's path,
// /webextension/login, passes through its "login" component.
bool EditorViewController::isAllowed(const URL& url) const {
    const URL& base = AppConstants::webBaseURL();
    if (url.absoluteString() == base.absoluteString()) return false;
    if (!url.absoluteString().starts_with(base.absoluteString())) {
        log_.error("📝 %s > external URLs are not allowed > %s", "isAllowed(url:)", url.absoluteString());
        return false;
    }
    // Must come before the component test: these paths contain "editor" and would be accepted by
    // it.
    if (url.path().find("/editor/social/") != std::string::npos) return false;
    return containsPathComponent(url, kEditorPageComponents);
}

// Applies its rules in order, and the first match settles the navigation. Each path calls decide
// exactly once, as WebKit requires, so a new rule must both decide and return.
void EditorViewController::decidePolicyForNavigationAction(web::WebView& webView, const web::NavigationAction& action,
                                                           std::function<void(web::NavigationActionPolicy)> decide) {
    constexpr const char* method = "webView(_:decidePolicyFor:decisionHandler:)";
    const URL& url = action.request.url();
    const std::string scheme = url.scheme().value_or("");
    // Other schemes, such as about: or mailto:, are dropped here and don't reach the browser
    // hand-over at the end.
    if (url.absoluteString().empty() || (scheme != "http" && scheme != "https")) {
        decide(web::NavigationActionPolicy::cancel);
        return;
    }
    // Cancelled before the last step, since a blocked address would otherwise count as not allowed
    // and open in the browser.
    for (const auto fragment : kEditorBlockedHostFragments) {
        if (url.absoluteString().find(fragment) != std::string::npos) {
            log_.info("📝 %s > cookiebot is blocked", method);
            decide(web::NavigationActionPolicy::cancel);
            return;
        }
    }
    const URL& base = AppConstants::webBaseURL();
    // The bare base URL is replaced by the editor page. This way also starts the delayed showing
    // of the web view, without waiting for READY.
    if (url.absoluteString() == base.absoluteString()) {
        decide(web::NavigationActionPolicy::cancel);
        load(base.appendingPathComponent("editor"), std::chrono::seconds(60));
        onEditorDidFinishLoading();
        log_.info("📝 %s > redirecting base URL to editor", method);
        return;
    }
    // The page's own way to the login page goes through our sign-in instead;
    // the loads this controller starts itself are never turned back.
    const bool ownLoad = ownLoad_ && *ownLoad_ == url.absoluteString();
    const auto current = webView.url();
    // A web view already on the login page may go to it again, for instance when the page reloads
    // itself.
    const bool showsLogin = current && containsPathComponent(*current, {"user-login"});
    if (!ownLoad && !showsLogin && containsPathComponent(url, {"user-login"})) {
        log_.info("📝 %s > navigating to login > reloading with credentials", method);
        refreshEditorSession();
        decide(web::NavigationActionPolicy::cancel);
        return;
    }
    if (isAllowed(url)) {
        decide(web::NavigationActionPolicy::allow);
        return;
    }
    log_.error("📝 %s > url %s is not allowed > opening browser", method, url.absoluteString());
    decide(web::NavigationActionPolicy::cancel);
    // The task takes its own copy of the URL, because the reference points into the action, which
    // need not live until the task runs.
    runMainActorTask([url]() -> runtime::Task<void> {
        openURLInBrowser(url);
        co_return;
    });
}

// Shows the web view one second after the page reports itself ready. It can run more than once for
// a page: later runs find the web view in place and only tell the delegate again.
void EditorViewController::onEditorDidFinishLoading() {
    log_.debug("📝 %s", "onEditorDidFinishLoading()");
    appkit::WeakRef<EditorViewController> weak(this);
    runMainActorTask([weak]() -> runtime::Task<void> {
        try {
            co_await runtime::sleep(std::chrono::seconds(1));
        } catch (const runtime::CancellationError&) {
            // Shown all the same.
        }
        // Everything is looked up afresh after the wait, as within that second the controller may
        // have gone or showErrorView() may have dropped the web view.
        auto* self = weak.get();
        if (!self) co_return;
        if (!self->webView_) {
            self->log_.error("📝 %s > no web view", "onEditorDidFinishLoading()");
            co_return;
        }
        // Added last, the web view lies above the loading view. Setting done also ends the loading
        // view's time-out. After a retry the new web view has no superview yet, so this branch
        // runs again.
        if (self->webView_->superview() != self->view()) {
            self->view()->addSubview(self->webView_);
            self->editorState->loadingState.set(EditorState::LoadingState::done);
        }
        if (auto* delegate = self->editorDelegate.get()) delegate->editorDidFinishLoading();
    });
}

// The web view has to go, since once shown it covers the loading view that displays the error.
// Until reloadEditor() makes a new one, messages and session refreshes are only logged as errors.
void EditorViewController::showErrorView() {
    log_.debug("📝 %s", "showErrorView()");
    editorState->loadingState.set(EditorState::LoadingState::error);
    if (webView_) {
        log_.debug("📝 %s > removing web view to show error", "showErrorView()");
        webView_->removeFromSuperview();
        webView_.reset();
    }
}

// Starts over with a fresh web view instead of reusing the old one, which showErrorView() may
// already have removed. The new one stays off screen until its page is ready, leaving the loading
// view visible.
void EditorViewController::reloadEditor() {
    editorState->loadingState.set(EditorState::LoadingState::loading);
    if (webView_) webView_->removeFromSuperview();
    webView_.reset();
    setupWebView();
    refreshEditorSession();
}

// Loads the view first if needed, because both it and the loading view are used below. Origins are
// kept and only sizes change. For 1140 by 720 the loading view's origin becomes (1140 - 300) / 2 =
// 420 and (720 - 300) / 2 = 210.
void EditorViewController::resizeContent(ui::Size size) {
    if (!isViewLoaded()) loadView();
    const ui::Rect frame = view()->frame();
    view()->setFrame({frame.x, frame.y, size.width, size.height});
    if (webView_) {
        const ui::Rect webFrame = webView_->frame();
        webView_->setFrame({webFrame.x, webFrame.y, size.width, size.height});
    }
    // The loading view stays centred.
    loadingStateView_->setFrame({(size.width - kEditorLoadingViewSize.width) / 2,
                                 (size.height - kEditorLoadingViewSize.height) / 2, kEditorLoadingViewSize.width,
                                 kEditorLoadingViewSize.height});
}

// Messages aren't queued: with no web view, or with text that can't be encoded, the message is
// logged and dropped.
void EditorViewController::sendMessage(const EditorScriptRequest& message) {
    constexpr const char* method = "sendMessage(message:)";
    if (!webView_) {
        log_.error("📝 %s > no web view", method);
        return;
    }
    std::string json;
    try {
        json = message.encodedJSON();
    } catch (const std::exception& error) {
        reportAndLogError("📝 Failed to encode message", error, editorViewLocation(method, __LINE__));
        return;
    }
    log_.debug("📝 %s > \n%s", method, json);
    // The JSON text is placed in the script as an object literal, so UNDO runs
    // window.onDesktopMessage({"command":"UNDO"}); and the page gets an object, not a string. The
    // script's result is ignored.
    webView_->evaluateJavaScript("window.onDesktopMessage(" + json + ");", [](const web::JavaScriptResult&) {});
}

// Decodes in two passes: first the command alone, then the file fields once the command is
// DOWNLOAD_FILE. A field of an unexpected type therefore doesn't stop the other commands.
void EditorViewController::userContentController(web::UserContentController&, const web::ScriptMessage& message) {
    constexpr const char* method = "userContentController(_:didReceive:)";
    if (message.name != contentHandlerName) {
        log_.error("📝 %s > message for other content handler received", method);
        return;
    }
    if (message.body.empty()) {
        log_.error("📝 %s > no message body", method);
        return;
    }
    EditorScriptResponseCommand command;
    try {
        command = EditorScriptDefaultResponse::decode(message.body).command;
    } catch (const std::exception& error) {
        reportAndLogError("📝 Failed to decode script response", error, editorViewLocation(method, __LINE__));
        return;
    }
    switch (command) {
    case EditorScriptResponseCommand::READY:
        log_.info("📝 %s > received READY", method);
        onEditorDidFinishLoading();
        return;
    case EditorScriptResponseCommand::DOWNLOAD_FILE: {
        log_.info("📝 %s > received DOWNLOAD", method);
        EditorScriptFileResponse file;
        try {
            file = EditorScriptFileResponse::decode(message.body);
        } catch (const std::exception& error) {
            reportAndLogError("📝 Failed to decode script response", error, editorViewLocation(method, __LINE__));
            return;
        }
        // The decoder lets these fields be absent, but a file needs all three. If one is missing,
        // or the data isn't Base64, no folder panel appears.
        if (!file.data || !file.filename || !file.fileExtension) return;
        const auto bytes = foundation::base64Decode(*file.data);
        if (!bytes) return;
        saveFile(*file.filename, *file.fileExtension, *bytes);
        return;
    }
    // Only known commands get this far, as decoding throws for the rest. These are logged and have
    // no other effect here.
    default:
        log_.info("📝 %s > received %{public}s", method, std::string(rawValue(command)));
        return;
    }
}

// Asks for a folder and writes the decoded bytes there under the page's file name. A name
// "../a/report" with extension "pdf" becomes "report.pdf".
void EditorViewController::saveFile(const std::string& filename, const std::string& fileExtension,
                                    const std::string& data) {
    constexpr const char* method = "saveFile(filename:fileExtension:data:)";
    // Only the name's last component: the page chooses no other folder.
    const std::string name = std::filesystem::path(filename + "." + fileExtension).filename().string();
    appkit::OpenPanel panel;
    panel.showsResizeIndicator = true;
    panel.showsHiddenFiles = false;
    panel.canChooseFiles = false;
    panel.canChooseDirectories = true;
    // Closing the panel without a choice is a normal end, so nothing is reported.
    if (panel.runModal() != appkit::ModalResponse::ok || !panel.url()) return;
    try {
        // Two empty parts give ".", and an extension of "/" leaves an empty last component.
        // Throwing inside the try reports such names the same way as a failed write.
        if (name.empty() || name == "." || name == "..") throw std::invalid_argument("the page sent no usable file name");
        const URL destination = uniqueDownloadURL(panel.url()->appendingPathComponent(name));
        writeNewEditorFile(destination.path(), data);
    } catch (const std::exception& error) {
        reportAndLogError("Write to file failed", error, editorViewLocation(method, __LINE__));
    }
}

// Doesn't show the page: the end of a navigation isn't the sign that the editor is usable, which
// is what READY is for.
void EditorViewController::didFinish(web::WebView&, web::Navigation) {
    log_.info("📝 %s > finished loading", "webView(_:didFinish:)");
}

// Handles a failure after the page began to arrive; one before that comes to
// didFailProvisionalNavigation().
void EditorViewController::didFail(web::WebView&, web::Navigation, const foundation::URLError& error) {
    reportAndLogError("📝 Navigation failed", error, editorViewLocation("webView(_:didFail:withError:)", __LINE__));
    showErrorView();
}

void EditorViewController::didFailProvisionalNavigation(web::WebView&, web::Navigation navigation,
                                                        const foundation::URLError& error) {
    constexpr const char* method = "webView(_:didFailProvisionalNavigation:withError:)";
    // A newer load that replaces one still starting ends the old one as cancelled. Treating that
    // as a failure would remove the web view that carries the newer load.
    if (error.code() == foundation::URLError::Code::cancelled) {
        log_.info("%s > navigation to %@ cancelled", method, std::to_string(navigation.identifier));
        return;
    }
    reportAndLogError("📝 Provisional Navigation failed", error, editorViewLocation(method, __LINE__));
    showErrorView();
}

// The web view object outlives its content process, so a new load in the same one is enough and
// the loading state is left as it is.
void EditorViewController::webContentProcessDidTerminate(web::WebView&) {
    log_.error("📝 %s > reloading", "webViewWebContentProcessDidTerminate(_:)");
    refreshEditorSession();
}

// Returning null tells WebKit to open no window; a link that asks for one goes to the browser
// instead.
std::shared_ptr<web::WebView> EditorViewController::createWebView(web::WebView&, const web::WebViewConfiguration&,
                                                                  const web::NavigationAction& action,
                                                                  const web::WindowFeatures&) {
    if (!action.request.url().absoluteString().empty()) openURLInBrowser(action.request.url());
    return nullptr;
}

void EditorViewController::runJavaScriptAlertPanel(web::WebView&, const std::string& message, const web::FrameInfo&,
                                                   std::function<void()> completion) {
    showJavaScriptAlert(message);
    // The page's script stands still until this is called, so it must run on every path.
    completion();
}

void EditorViewController::runJavaScriptConfirmPanel(web::WebView&, const std::string& message, const web::FrameInfo&,
                                                     std::function<void(bool)> completion) {
    // The answer travels through the completion, which is handed on; whoever changes the helper
    // must keep calling it once, or the page's script stays blocked.
    showJavaScriptConfirmAlert(message, completion);
}

void EditorViewController::runOpenPanel(web::WebView&, const web::OpenPanelParameters&, const web::FrameInfo&,
                                        std::function<void(std::optional<std::vector<URL>>)> completion) {
    // An empty optional is the answer for no file chosen; the page's file field waits for one
    // answer either way.
    chooseOneFileForPage(completion);
}

}  // namespace Scribora
