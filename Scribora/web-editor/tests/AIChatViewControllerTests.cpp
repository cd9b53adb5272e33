// The chat's view controller against the chat page fixture: the bridge, the
// theme, the loading states and the account.
#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/web-editor/AIChatState.hpp"
#include "Scribora/web-editor/DraggableWebView.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "Scribora/web-editor/EditorAssistantWindow.hpp"
#include "Scribora/web-editor/tests/AIChatTest.hpp"
#include "Scribora/web-editor/tests/EditorWebHost.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/foundation/URLError.hpp"
#include "platform/web/UserContentController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/RecordingUsageAnalytics.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Scribora {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ChatLoading = AIChatState::LoadingState;
namespace appkit = platform::appkit;
namespace web = platform::web;

constexpr const char* kChatToken = "chat-token-1";
// Compared as exact text in the form pageEvents() builds: the name, a space, then the metadata as
// JSON. The order of the keys therefore counts.
const std::string kChatTokenEvent = R"(UPDATE_USER_ID_TOKEN {"scope":"DESKTOP_MAC","useridtoken":"chat-token-1"})";
// With no token the page is still sent the event, carrying the literal text "empty-token".
const std::string kChatEmptyTokenEvent = R"(UPDATE_USER_ID_TOKEN {"scope":"DESKTOP_MAC","useridtoken":"empty-token"})";

// chatThemeEvent("dark") gives SWITCH_THEME {"scope":"DESKTOP_MAC","theme":"dark"}.
std::string chatThemeEvent(const std::string& theme) {
    return R"(SWITCH_THEME {"scope":"DESKTOP_MAC","theme":")" + theme + R"("})";
}

class AIChatViewControllerTest : public testing::AIChatTest {
protected:
    // Runs after the base constructor has cleared the token, so every test here starts signed in
    // unless it clears the token again before start().
    AIChatViewControllerTest() { setCurrentIDToken(kChatToken); }

    ChatLoading state() const { return controller->chatState->loadingState.get(); }
    void setAppearance(const char* name) {
        appkit::Application::shared().effectiveAppearanceName.set(name);
        loop.runUntilIdle();
    }
    // A message as the chat page's main frame posts it.
    void postFromChat(const std::string& body, const std::string& handler = "webview") {
        // Calls the controller's message handler directly, with no script involved. The frame
        // needs the chat's own origin, because the bridge drops messages from other origins, even
        // those of the main frame.
        web::FrameInfo frame;
        frame.securityOrigin = web::SecurityOrigin::of(AppConstants::aiChatURL());
        controller->userContentController(*controller->webView()->configuration().userContentController,
                                          web::ScriptMessage{handler, body, frame});
        loop.runUntilIdle();
    }
};

TEST_F(AIChatViewControllerTest, TheChatLoadsWithItsUserAgentAndShowsOneSecondAfterTheSignInWithTheTheme) {
    start();
    // ASSERT, because back() on the next line needs at least one request.
    ASSERT_GE(chatPageLoads(), 1u);
    const auto request = testing::editorWebHost().requests("GET", "/ai-chat").back();
    EXPECT_EQ(request.query, "abIDV2=8");
    EXPECT_THAT(request.header("User-Agent").value_or(""),
                ::testing::MatchesRegex(R"(WKWebview \(Macintosh; Mac OS .+\) ScriboraDesktopMac/.+)"));
    EXPECT_TRUE(controller->webViewIsReady());
    // By now the page has its token and has reported the sign-in, but neither the theme nor the
    // view has followed: both wait for the one-second delay.
    EXPECT_THAT(pageEvents(), ElementsAre(kChatTokenEvent));
    EXPECT_EQ(state(), ChatLoading::loading);
    EXPECT_FALSE(webViewShown());

    // 999 ms and then 1 ms pin the delay to exactly 1000 ms on the virtual clock.
    advance(999ms);
    EXPECT_FALSE(webViewShown());
    advance(1ms);
    EXPECT_TRUE(webViewShown());
    EXPECT_EQ(state(), ChatLoading::done);
    EXPECT_THAT(pageEvents(), ElementsAre(kChatTokenEvent, chatThemeEvent("light")));

    // A second sign-in report finds the page on screen: no theme again.
    evaluate("postToApp('AUTH_STATUS', {status: 'authenticated'})");
    // Gives a second showing the full delay in which to happen, so the unchanged list of events
    // means that none was set off.
    advance(1s);
    EXPECT_THAT(pageEvents(), ElementsAre(kChatTokenEvent, chatThemeEvent("light")));
    EXPECT_EQ(state(), ChatLoading::done);
    EXPECT_TRUE(reportMessages().empty());
}

TEST_F(AIChatViewControllerTest, TheThemeFollowsTheAppearanceOnceThePageIsReady) {
    // The page listens but has not reported its application loaded.
    std::string page = chatPage("none");
    const std::string loaded = "postToApp(\"AICHAT_LOADED\", {fromWebApp: true});";
    // Without this check a changed fixture would pass npos to replace(), which throws. Cutting the
    // call out leaves a page that can receive events but never says it is ready.
    ASSERT_NE(page.find(loaded), std::string::npos);
    serveChatPage(page.replace(page.find(loaded), loaded.size(), ""));
    start();
    // This change is logged and dropped, not kept for later: the list expected below goes from the
    // token straight to the light theme, with no dark event in between.
    setAppearance(appkit::kAppearanceNameDarkAqua);
    EXPECT_EQ(lines(" SWITCH_THEME> web view is not ready yet"), 1u);

    // Stands in for the report cut from the page. It makes the controller ready and brings the
    // token event that opens the expected list.
    postFromChat(R"({"detail": {"name": "AICHAT_LOADED", "metadata": {}}})");
    struct Case {
        const char* appearance;
        const char* theme;
    };
    std::vector<std::string> expected = {kChatTokenEvent};
    // The appearance is dark when the loop begins, so the first step is a real change. Each change
    // sends its own event even if the theme stays the same: the last two steps both send "light".
    for (const Case& c : {Case{appkit::kAppearanceNameAqua, "light"}, Case{appkit::kAppearanceNameDarkAqua, "dark"},
                          Case{appkit::kAppearanceNameHighContrastDarkAqua, "light"},
                          Case{appkit::kAppearanceNameHighContrastAqua, "light"}}) {
        setAppearance(c.appearance);
        expected.push_back(chatThemeEvent(c.theme));
        EXPECT_EQ(pageEvents(), expected) << c.appearance;
    }
}

TEST_F(AIChatViewControllerTest, WithoutATokenThePageGetsTheEmptyTokenAndItsSignOutClosesTheSidebar) {
    // Undoes the token set by the fixture; it has to come before start(), since the page is given
    // its token while it loads.
    setCurrentIDToken(std::nullopt);
    auto& sidebar = EditorAssistantController::shared().floatingWindow();
    // The window is shared by the whole process and is brought up first, so that its being hidden
    // afterwards can be put down to the sign-out.
    sidebar.orderFront();
    start();
    EXPECT_THAT(pageEvents(), ElementsAre(kChatEmptyTokenEvent));
    EXPECT_EQ(lines("> signed out > closing window"), 1u);
    EXPECT_FALSE(sidebar.isVisible());
    EXPECT_EQ(state(), ChatLoading::loading);
}

TEST_F(AIChatViewControllerTest, AFailedSignInIsReportedAndTheRetryLoadsTheChatAnew) {
    serveChatPage(chatPage("failed"));
    start();
    ASSERT_EQ(tracker->errorReports().size(), 1u);
    EXPECT_EQ(tracker->errorReports()[0].message, "AIChatAuthFailed");
    EXPECT_EQ(tracker->errorReports()[0].summary, "💬 Failed to log in");
    EXPECT_EQ(lines("auth failed:"), 0u);
    EXPECT_EQ(state(), ChatLoading::error);
    // A failed sign-in drops the web view, so the retry has to build a new one. This is also why
    // start() can return here: waitForPage() accepts a missing web view.
    EXPECT_FALSE(controller->webView());
    // The loading view is rendered on request: update() brings it in line with the error state,
    // and only then can the retry button be found.
    controller->loadingStateView()->host().update();
    ASSERT_TRUE(controller->loadingStateView()->host().find("AIChatLoadingRetry"));

    // The good page has to be in place before the tap, because the tap starts the next load.
    serveChatPage(chatPage());
    const auto loads = chatPageLoads();
    ASSERT_TRUE(controller->loadingStateView()->host().find("AIChatLoadingRetry")->tap());
    // The drain lets the retry create its web view. Without one waitForPage() would return at
    // once, taking the missing view for a finished load.
    loop.runUntilIdle();
    EXPECT_EQ(state(), ChatLoading::loading);
    waitForPage();
    EXPECT_EQ(chatPageLoads(), loads + 1);
    advance(1s);
    EXPECT_EQ(state(), ChatLoading::done);
    EXPECT_TRUE(webViewShown());
}

TEST_F(AIChatViewControllerTest, UnreadableMessagesAndOtherHandlersChangeNothing) {
    // This page posts nothing itself, so any change of state would have to come from the messages
    // below.
    serveChatPage("<p>Quiet.</p>");
    start();
    struct Case {
        const char* handler;
        const char* body;
        const char* line;
    };
    // The first body is a valid AICHAT_LOADED message, so the handler's name alone keeps it from
    // making the controller ready. The other two use the right handler and fail one step apart: an
    // empty body in the conversion to text, "not json" in the parsing.
    for (const Case& c : {Case{"other", R"({"detail": {"name": "AICHAT_LOADED"}})",
                               "> message for other handler received (other"},
                          Case{"webview", "", "> could not convert body to UTF-8 string"},
                          Case{"webview", "not json", "> could not parse message"}}) {
        postFromChat(c.body, c.handler);
        EXPECT_EQ(lines(c.line), 1u) << c.line;
    }
    EXPECT_FALSE(controller->webViewIsReady());
    EXPECT_EQ(state(), ChatLoading::loading);
}

TEST_F(AIChatViewControllerTest, OnlyTheChatPagesMainFrameSpeaksTheBridge) {
    auto& sidebar = EditorAssistantController::shared().floatingWindow();
    sidebar.orderFront();
    // A frame of another site inside the chat, and the chat's redirect host in
    // the main frame: neither gets the token or closes the sidebar.
    const std::string other = "https://127.0.0.1:" + std::to_string(testing::editorWebHost().port());
    testing::editorWebHost().respond(
        "GET", "/framed",
        test_support::ScriptedResponse{200, {{"Content-Type", "text/html"}},
                                       "<script>webkit.messageHandlers.webview.postMessage(JSON.stringify("
                                       "{detail: {name: 'AUTH_STATUS', metadata: {status: 'signed_out'}}}));</script>"});
    // Had the frame's message been accepted, its signed_out status would have closed the sidebar,
    // which is why the sidebar was opened first.
    serveChatPage("<p>Chat.</p><iframe src=\"" + other + "/framed\"></iframe>");
    start();
    EXPECT_EQ(lines("(child frame) dropped"), 1u);
    EXPECT_TRUE(sidebar.isVisible());

    testing::editorWebHost().respond(
        "GET", "/hop",
        test_support::ScriptedResponse{200, {{"Content-Type", "text/html"}},
                                       "<script>webkit.messageHandlers.webview.postMessage(JSON.stringify("
                                       "{detail: {name: 'AICHAT_LOADED', metadata: {}}}));</script>"});
    // The message now comes from the main frame, so its origin is what gets it dropped.
    // AICHAT_LOADED is the report that would otherwise make the controller ready and send the
    // token.
    controller->webView()->load(platform::foundation::URLRequest(*platform::foundation::URL::parse(other + "/hop")));
    waitForPage();
    EXPECT_EQ(lines("(main frame) dropped"), 1u);
    EXPECT_FALSE(controller->webViewIsReady());
    EXPECT_EQ(lines("now set user token"), 0u);
    // The window outlives this test, so it is hidden again for the next one.
    sidebar.orderOut();
}

TEST_F(AIChatViewControllerTest, AFailingScriptIsReportedWithItsMessageAndCallerButNotTheToken) {
    // The page still reports that it has loaded, and the controller answers with the token. The
    // replaced dispatchEvent then throws, so delivering that event is the script that fails.
    serveChatPage(chatPage("none") + "<script>window.dispatchEvent = function () { throw new Error('broken'); };</script>");
    start();
    const auto reports = tracker->errorReports();
    ASSERT_EQ(reports.size(), 1u);
    const auto& report = reports[0];
    EXPECT_EQ(report.message, "💬 sendMessage(message:caller:) > executing script failed for UPDATE_USER_ID_TOKEN\n"
                              "called from: userContentController(_:didReceive:)");
    // The failing script carries the token, so the report has to name the message and its caller
    // without quoting the script. The log is held to the same rule in the loop below.
    EXPECT_THAT(report.message + report.error, Not(HasSubstr(kChatToken)));
    for (const auto& message : logs.messages()) EXPECT_THAT(message, Not(HasSubstr(kChatToken)));
}

TEST_F(AIChatViewControllerTest, FailedNavigationsShowTheErrorButASupersededLoadIsOnlyLogged) {
    serveChatPage("<p>Quiet.</p>");
    start();
    using platform::foundation::URLError;
    const auto url = AppConstants::aiChatURL();
    // The delegate methods are called directly with made-up navigation numbers, so each log line
    // can be matched to its call. Cancelled is harmless both before the page is committed (7) and
    // after it (8); the state and the web view stay as they were.
    controller->didFailProvisionalNavigation(*controller->webView(), {7}, URLError(URLError::Code::cancelled, url));
    EXPECT_EQ(lines("> navigation 7 cancelled"), 1u);
    EXPECT_TRUE(controller->webView());
    EXPECT_EQ(state(), ChatLoading::loading);
    EXPECT_TRUE(reportMessages().empty());

    controller->didFail(*controller->webView(), {8}, URLError(URLError::Code::cancelled, url));
    EXPECT_EQ(lines("> navigation 8 cancelled"), 1u);
    EXPECT_TRUE(reportMessages().empty());

    // The same method as for navigation 7 with a different error code: this one is reported, shows
    // the error and drops the web view.
    controller->didFailProvisionalNavigation(*controller->webView(), {9},
                                             URLError(URLError::Code::cannotConnectToHost, url));
    EXPECT_THAT(reportMessages(), ElementsAre("💬 Provisional Navigation failed"));
    EXPECT_EQ(state(), ChatLoading::error);
    EXPECT_FALSE(controller->webView());
    // Sending without a web view is allowed: the message is logged and goes nowhere.
    controller->sendMessage(AIChatChangeThemeMessage(AIChatChangeThemeMessage::Theme::dark), "test");
    EXPECT_EQ(lines(" SWITCH_THEME > no web view"), 1u);
}

TEST_F(AIChatViewControllerTest, AContentProcessCrashReloadsInTheSameWebView) {
    start();
    // Kept only to compare identity: a crash reloads in place, whereas a failed sign-in or a
    // change of account replaces the web view.
    const auto* webView = controller->webView().get();
    const auto loads = chatPageLoads();
    controller->webView()->terminateWebContentProcess();
    // Lets the controller hear of the crash and begin its reload; otherwise waitForPage() might
    // find a view that is not loading and return too early.
    loop.runUntilIdle();
    waitForPage();
    EXPECT_EQ(lines("> reloading"), 1u);
    EXPECT_EQ(chatPageLoads(), loads + 1);
    EXPECT_EQ(controller->webView().get(), webView);
    // The reloaded page has to report itself loaded again before this holds.
    EXPECT_TRUE(controller->webViewIsReady());
}

TEST_F(AIChatViewControllerTest, TheLoadingViewTimesOutOnceForAPageThatNeverSignsIn) {
    serveChatPage(chatPage("none"));
    start();
    // Rendering the loading view is what starts its timeout. 29 s pass without effect and the 30th
    // second brings the report and the error state.
    controller->loadingStateView()->host().update();
    advance(29s);
    EXPECT_EQ(state(), ChatLoading::loading);
    advance(1s);
    EXPECT_THAT(reportMessages(), ElementsAre("AIChatLoadingTimeout"));
    EXPECT_EQ(state(), ChatLoading::error);

    // The web view stays for a retry; the page's later report still shows it.
    EXPECT_TRUE(controller->webView());
}

TEST_F(AIChatViewControllerTest, APageThatSignsInInTimeCancelsTheTimeOut) {
    start();
    controller->loadingStateView()->host().update();
    advance(1s);
    // The second update shows the loading view the finished state, which makes it cancel its
    // timeout. The 40 s that follow go well past the 30 s limit, so a timer still running would
    // have reported.
    controller->loadingStateView()->host().update();
    advance(40s);
    EXPECT_TRUE(reportMessages().empty());
    EXPECT_EQ(lines("waitForLoad() > loading complete, timeout cancelled"), 1u);
}

TEST_F(AIChatViewControllerTest, ThePagesAnalyticsEventsReachTheTrackers) {
    test_support::RecordingUsageAnalytics usage;
    tracker->setUsageAnalyticsClient(&usage);
    start();
    // The event's name arrives, but thread: 7 does not: the recorded properties are empty.
    evaluate("track('UserMetrics', 'chat_opened', {thread: 7})");
    ASSERT_EQ(tracker->zizOrevevuEvents().size(), 1u);
    EXPECT_EQ(tracker->zizOrevevuEvents()[0].name, "chat_opened");
    EXPECT_TRUE(tracker->zizOrevevuEvents()[0].properties.empty());

    // The same event is sent under three server types, and "cloud" is the one of them that lets it
    // through.
    for (const char* server : {"local", "other"}) {
        SettingsStore::shared().setServerType(server);
        evaluate("track('Amplitude', 'prompt_sent', {words: 3})");
        EXPECT_TRUE(usage.events().empty()) << server;
    }
    SettingsStore::shared().setServerType("cloud");
    evaluate("track('Amplitude', 'prompt_sent', {words: 3})");
    // The events are copied first, and the setting and the client are put back before any ASSERT,
    // which could leave the test early while the tracker still points at the local usage.
    const auto sent = usage.events();
    // The checker of later tests picks its server by the same setting.
    SettingsStore::shared().defaults().removeObject(SettingsKey::serverType);
    tracker->setUsageAnalyticsClient(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "prompt_sent");
    // Both properties are set by the app, and the page's words: 3 is left out.
    EXPECT_EQ(sent[0].properties, (nlohmann::json{{"eventType", "user"}, {"triggeredBy", "aiChat"}}))
        << "no property of the page";
}

class AIChatAccountTest : public AIChatViewControllerTest {
protected:
    // The name "ann" is published before any controller exists, so it is the name the controller
    // first meets and not a change of account.
    AIChatAccountTest() {
        AccountController::shared();
        loop.runUntilIdle();
        account().username.set("ann");
        tracker->setAuthenticated(true);
        sidebar.orderFront();
    }
    // The controller must go before the name is cleared, or it would take the cleared name for a
    // sign-out and start another load during the teardown.
    ~AIChatAccountTest() override {
        sidebar.orderOut();
        controller.reset();
        account().username.set(std::nullopt);
    }
    static AccountController& account() { return AccountController::shared(); }
    // Publishes the user name and waits for the chat that follows.
    void publish(std::optional<std::string> name) {
        // The drain lets the controller react to the name and put its new web view in place, so
        // that the wait applies to the new chat and not to the old one.
        account().username.set(std::move(name));
        loop.runUntilIdle();
        waitForPage();
    }

    EditorAssistantWindow& sidebar = EditorAssistantController::shared().floatingWindow();
};

TEST_F(AIChatAccountTest, SigningOutTellsThePageClearsTheWebDataLoadsANewChatAndClosesTheSidebar) {
    start();
    EXPECT_EQ(evaluate("storageAtStart"), "null");
    // Holding the pointer keeps the old web view alive after the controller has replaced it, so
    // its events can still be read below.
    const auto previous = controller->webView();
    const auto loads = chatPageLoads();

    // The token and the tracker change before the name does, because publishing the name starts
    // the reload and the new page is given whatever token is then current.
    setCurrentIDToken(std::nullopt);
    tracker->setAuthenticated(false);
    publish(std::nullopt);
    EXPECT_EQ(lines("user account changed to <private> > logging out and reloading"), 1u);
    EXPECT_NE(controller->webView(), previous);
    // The old page is told of the sign-out before it is replaced: its list ends with the empty
    // token.
    EXPECT_THAT(pageEvents(*previous), ElementsAre(kChatTokenEvent, kChatEmptyTokenEvent));
    EXPECT_EQ(chatPageLoads(), loads + 1);
    // The request shows that no cookie was sent, and the two values below that the new page began
    // with neither stored data nor cookies; "\"\"" is the JSON text of an empty string.
    EXPECT_FALSE(testing::editorWebHost().requests("GET", "/ai-chat").back().header("Cookie"));
    EXPECT_EQ(evaluate("storageAtStart"), "null");
    EXPECT_EQ(evaluate("cookieAtStart"), "\"\"");
    EXPECT_THAT(pageEvents(), ElementsAre(kChatEmptyTokenEvent));
    EXPECT_FALSE(sidebar.isVisible());
}

TEST_F(AIChatAccountTest, AnotherAccountKeepsTheSidebarOpenAndTheNewPageGetsTheNewToken) {
    start();
    // Set before the name for the same reason as in the sign-out. A single event with the second
    // token shows that the new page never received the first.
    setCurrentIDToken("chat-token-2");
    publish("bob");
    EXPECT_EQ(lines("user account changed to <private> > logging out and reloading"), 1u);
    EXPECT_THAT(pageEvents(), ElementsAre(HasSubstr("chat-token-2")));
    // Unlike a sign-out, a change from one name to another leaves the sidebar open.
    EXPECT_TRUE(sidebar.isVisible());
    advance(1s);
    EXPECT_TRUE(webViewShown());
}

TEST_F(AIChatAccountTest, TheFirstNameAndTheSameNameAgainChangeNothing) {
    start();
    const auto* webView = controller->webView().get();
    // Publishes the name the fixture has already set, so there is nothing to log out of and the
    // web view has to be the same object afterwards.
    publish("ann");
    EXPECT_EQ(lines("user account changed"), 0u);
    EXPECT_EQ(controller->webView().get(), webView);
    EXPECT_TRUE(sidebar.isVisible());
}

}  // namespace
}  // namespace Scribora
