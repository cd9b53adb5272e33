/*
 * Drives a real WebView against loopback servers and checks what its delegates, the pages' scripts
 * and the servers each saw. A single recorder plays the delegate roles and turns callbacks into
 * short strings, so that a test can compare a whole sequence at once. The fixture supplies the
 * loop, a temporary home, a certificate authority and a TLS server. A typical test scripts the
 * responses, makes a view, loads a page while running the loop, and then reads the recorder.
 * Callbacks arrive while the loop runs, so checks made before running it show that an answer is
 * not immediate.
 */
#include "platform/appkit/Event.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/web/Delegates.hpp"
#include "platform/web/Download.hpp"
#include "platform/web/UserContentController.hpp"
#include "platform/web/WebView.hpp"
#include "platform/web/WebsiteDataStore.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestCertificateAuthority.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform::web {
namespace {

using foundation::URL;
using foundation::URLRequest;
using test_support::ScriptedResponse;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

ScriptedResponse webPage(std::string html) { return ScriptedResponse{200, {{"Content-Type", "text/html; charset=utf-8"}}, std::move(html)}; }

// Notes callbacks in the order they arrive and answers questions at once from the fields below,
// which a test sets beforehand. Navigation, panel and download callbacks share the events list, so
// their relative order can be checked; script messages and new windows have lists of their own.
class RecordingWebDelegates final : public NavigationDelegate, public UIDelegate, public ScriptMessageHandler, public DownloadDelegate {
public:
    std::vector<std::string> events;
    std::vector<ScriptMessage> messages;
    std::vector<NavigationAction> actions;
    std::vector<std::string> newWindows;
    // Allows navigation unless a test replaces it. It is asked after the action has been recorded,
    // so cancelled actions appear in the lists too.
    std::function<NavigationActionPolicy(const NavigationAction&)> actionPolicy = [](const NavigationAction&) {
        return NavigationActionPolicy::allow;
    };
    bool confirmAnswer = true;
    // Left unset, the open panel is answered with nullopt, as when the user picks no file.
    std::optional<std::vector<URL>> chosenFiles;
    // Left unset, decideDestination answers nullopt and names no place for the download.
    std::optional<std::filesystem::path> downloadFolder;
    // Holds provisional failures; didFail adds to events but not here.
    std::vector<foundation::URLError> failures;

    void decidePolicyForNavigationAction(WebView&, const NavigationAction& action,
                                         std::function<void(NavigationActionPolicy)> decide) override {
        actions.push_back(action);
        events.push_back("action " + action.request.url().absoluteString());
        decide(actionPolicy(action));
    }
    void decidePolicyForNavigationResponse(WebView& view, const NavigationResponse& response,
                                           std::function<void(NavigationResponsePolicy)> decide) override {
        events.push_back("response " + response.mimeType() + (response.canShowMIMEType ? " shown" : " not shown"));
        // The recorder only listens here and leaves the decision to the base class, so the tests
        // see the default handling of types that cannot be shown.
        NavigationDelegate::decidePolicyForNavigationResponse(view, response, std::move(decide));
    }
    void didStartProvisionalNavigation(WebView&, Navigation) override { events.push_back("start"); }
    void didCommit(WebView&, Navigation) override { events.push_back("commit"); }
    void didFinish(WebView&, Navigation) override { events.push_back("finish"); }
    void didFailProvisionalNavigation(WebView&, Navigation, const foundation::URLError& error) override {
        events.push_back("provisional failure " + std::to_string(error.errorCode()));
        failures.push_back(error);
    }
    void didFail(WebView&, Navigation, const foundation::URLError& error) override {
        events.push_back("failure " + std::to_string(error.errorCode()));
    }
    void webContentProcessDidTerminate(WebView&) override { events.push_back("terminated"); }
    void navigationActionDidBecomeDownload(WebView&, const NavigationAction&, Download& download) override {
        events.push_back("action download");
        // Without this the recorder would not be asked for a destination or told of the end. Both
        // ways into a download, from an action and from a response, need it.
        download.delegate = this;
    }
    void navigationResponseDidBecomeDownload(WebView&, const NavigationResponse&, Download& download) override {
        events.push_back("response download");
        download.delegate = this;
    }

    std::shared_ptr<WebView> createWebView(WebView&, const WebViewConfiguration&, const NavigationAction& action,
                                           const WindowFeatures&) override {
        newWindows.push_back(action.request.url().absoluteString());
        // No view is handed back, so a test sees the request for a window without a second view
        // taking part.
        return nullptr;
    }
    void runJavaScriptAlertPanel(WebView&, const std::string& message, const FrameInfo&, std::function<void()> done) override {
        events.push_back("alert " + message);
        // Answered within the callback; the page's script is waiting for it.
        done();
    }
    void runJavaScriptConfirmPanel(WebView&, const std::string& message, const FrameInfo&,
                                   std::function<void(bool)> done) override {
        events.push_back("confirm " + message);
        done(confirmAnswer);
    }
    void runOpenPanel(WebView&, const OpenPanelParameters&, const FrameInfo&,
                      std::function<void(std::optional<std::vector<URL>>)> done) override {
        done(chosenFiles);
    }

    void userContentController(UserContentController&, const ScriptMessage& message) override { messages.push_back(message); }

    void decideDestination(Download&, const foundation::HTTPURLResponse&, const std::string& name,
                           std::function<void(std::optional<URL>)> done) override {
        events.push_back("destination " + name);
        // The suggested name is joined to the folder as it comes, so a test that looks for the
        // file also checks the name the view proposed.
        done(downloadFolder ? std::optional<URL>(URL::fileURL(*downloadFolder / name)) : std::nullopt);
    }
    void downloadDidFinish(Download&) override { events.push_back("download finished"); }

    std::vector<std::string> messageBodies() const {
        std::vector<std::string> bodies;
        for (const auto& message : messages) bodies.push_back(message.body);
        return bodies;
    }
};

// Members are built from top to bottom and destroyed in reverse. The server takes the authority,
// which must therefore come first, and the loop outlives everything below it. Views are locals of
// a test body, so they are gone before the recorder they point to.
class WebViewTest : public ::testing::Test {
protected:
    // Makes views accept the certificates of this test's server. The setting is static and would
    // leak into later tests, so the destructor clears it.
    WebViewTest() { WebView::setTrustedCertificateAuthorities(authority.certificatePEM()); }
    ~WebViewTest() override { WebView::setTrustedCertificateAuthorities(std::nullopt); }

    std::shared_ptr<WebView> makeWebView(WebViewConfiguration configuration = {}) {
        // Must match the name in the pages' scripts, webkit.messageHandlers.bridge. A copied
        // configuration shares its controller, so the handler is also added to the one the caller
        // holds.
        configuration.userContentController->addScriptMessageHandler(delegates, "bridge");
        // The height of 300 matters to the mouse test, which converts window coordinates to page
        // coordinates.
        auto view = std::make_shared<WebView>(ui::Rect{0, 0, 400, 300}, configuration);
        view->navigationDelegate = &delegates;
        view->uiDelegate = &delegates;
        return view;
    }

    void loadAndFinish(WebView& view, const std::string& path) {
        view.load(URLRequest(*URL::parse(server.url(path))));
        // An ASSERT in a helper returns from the helper alone; the calling test goes on with its
        // own checks.
        ASSERT_TRUE(loop.runUntil([&] { return !view.isLoading(); })) << "the page did not finish";
        // The end of loading can come before the last posted callbacks, so these are run as well.
        loop.runUntilIdle();
    }

    runtime::TestLoop loop;
    test_support::TemporaryHome home;
    test_support::TestCertificateAuthority authority;
    test_support::LoopbackServer server{authority};
    RecordingWebDelegates delegates;
};

// The external script stands between two inline ones and posts 42. Its place in the middle of the
// messages shows that the second inline script waited for it to be fetched and run.
TEST_F(WebViewTest, LoadsThroughTheDelegateAndRunsThePageScriptsInOrderWithFrameInformation) {
    server.respond("GET", "/page", webPage(R"(<html><head><title>Chat</title>
        <script>webkit.messageHandlers.bridge.postMessage('inline ' + navigator.userAgent);</script>
        <script src="/second.js"></script></head>
        <body><p>Hello   there</p><div>Second <b>line</b></div>
        <script>webkit.messageHandlers.bridge.postMessage({a: 1, list: [true, 'x y']});</script></body></html>)"));
    server.respond("GET", "/second.js", ScriptedResponse{200, {{"Content-Type", "text/javascript"}},
                                                         "webkit.messageHandlers.bridge.postMessage(42);"});
    auto view = makeWebView();
    // Set before loading, because it is checked twice: in navigator.userAgent and in the header of
    // the page request.
    view->customUserAgent = "TestAgent/1";

    loadAndFinish(*view, "/page");

    EXPECT_THAT(delegates.events, ElementsAre("action " + server.url("/page"), "start", "response text/html shown",
                                              "commit", "finish"));
    // Message bodies are in the platform's description format, not JSON: true is written as 1, and
    // the string "x y" is quoted because of its space.
    EXPECT_THAT(delegates.messageBodies(),
                ElementsAre("inline TestAgent/1", "42", "{\n    a = 1;\n    list = (\n        1,\n        \"x y\"\n    );\n}"));
    ASSERT_FALSE(delegates.messages.empty());
    const FrameInfo& frame = delegates.messages.front().frameInfo;
    EXPECT_TRUE(frame.isMainFrame);
    // The scheme is https because the fixture's server was given the authority. The port is part
    // of the origin, so it is taken from the running server.
    EXPECT_EQ(frame.securityOrigin, (SecurityOrigin{"https", "127.0.0.1", server.port()}));
    EXPECT_EQ(server.requests("GET", "/page").front().header("User-Agent"), "TestAgent/1");
    EXPECT_EQ(view->url()->absoluteString(), server.url("/page"));
    EXPECT_EQ(view->title(), "Chat");
    // Runs of spaces collapse, the div counts as a paragraph, and the bold tag inside it leaves
    // its text in place.
    EXPECT_THAT(view->paragraphs(), ElementsAre("Hello there", "Second line"));
}

TEST_F(WebViewTest, AsksForEveryRedirectHopAndAFrameGetsItsOwnContextAndOrigin) {
    // Made without an authority, so it speaks plain http on a port of its own. Scheme and port
    // both make the frame's origin differ from the page's.
    test_support::LoopbackServer other;
    other.respond("GET", "/frame", webPage("<script>window.secret = 1; webkit.messageHandlers.bridge.postMessage('from frame');</script>"));
    server.respond("GET", "/start", ScriptedResponse::redirect("/page"));
    server.respond("GET", "/page", webPage("<iframe src=\"" + other.url("/frame") + "\"></iframe>"
                                           "<script>webkit.messageHandlers.bridge.postMessage(typeof window.secret);</script>"));
    auto view = makeWebView();

    loadAndFinish(*view, "/start");

    // Guards the indexing below. Action 0 is the first request, action 1 the redirect target and
    // action 2 the load of the frame.
    ASSERT_GE(delegates.actions.size(), 3u);
    EXPECT_EQ(delegates.actions[1].request.url().absoluteString(), server.url("/page"));
    EXPECT_FALSE(delegates.actions[2].targetFrame->isMainFrame);
    EXPECT_THAT(view->childFrameURLs(), ElementsAre(other.url("/frame")));
    ASSERT_EQ(delegates.messages.size(), 2u);
    // The page's script reports first. The frame sets secret on its own window, and the page sees
    // "undefined" on its window.
    EXPECT_EQ(delegates.messages[0].body, "undefined");
    EXPECT_EQ(delegates.messages[1].body, "from frame");
    EXPECT_FALSE(delegates.messages[1].frameInfo.isMainFrame);
    // The message carries the origin of the frame that sent it, not that of the page around it.
    EXPECT_EQ(delegates.messages[1].frameInfo.securityOrigin, (SecurityOrigin{"http", "127.0.0.1", other.port()}));
}

TEST_F(WebViewTest, ACancelledHopEndsWithoutCallbackAndASupersededLoadFailsCancelled) {
    server.respond("GET", "/start", ScriptedResponse::redirect("/blocked"));
    server.respond("GET", "/slow", ScriptedResponse{200, {{"Content-Type", "text/html"}}, "slow", std::chrono::milliseconds(300)});
    server.respond("GET", "/page", webPage("<p>fine</p>"));
    // Allows the first hop and refuses the second, so the cancellation falls on a redirect and not
    // on the original request.
    delegates.actionPolicy = [](const NavigationAction& action) {
        return action.request.url().path() == "/blocked" ? NavigationActionPolicy::cancel : NavigationActionPolicy::allow;
    };
    auto view = makeWebView();

    loadAndFinish(*view, "/start");
    // The question about the hop is the last event: no failure or finish follows it. The server's
    // empty request list shows that the refusal came before anything was sent.
    EXPECT_EQ(delegates.events.back(), "action " + server.url("/blocked"));
    EXPECT_EQ(server.requests("GET", "/blocked").size(), 0u);

    // Leaves the sequence below to the second half of the test.
    delegates.events.clear();
    // The loop is not run between this load and the next, so the second one starts while the first
    // is still under way.
    view->load(URLRequest(*URL::parse(server.url("/slow"))));
    loadAndFinish(*view, "/page");
    // The order is the point here: the old load fails after the new one has been put to the
    // delegate but before it starts. -999 is the platform's code for a cancelled request.
    EXPECT_THAT(delegates.events, ElementsAre("action " + server.url("/slow"), "start", "action " + server.url("/page"),
                                              "provisional failure -999", "start", "response text/html shown", "commit",
                                              "finish"));
    EXPECT_THAT(view->paragraphs(), ElementsAre("fine"));
}

TEST_F(WebViewTest, ATransportFailureIsAProvisionalFailureWhoseDescriptionHoldsNoURL) {
    // The inner block takes a port from a live server and then destroys that server, which leaves
    // a port where nothing listens and a connection is refused.
    int closedPort = 0;
    {
        test_support::LoopbackServer gone;
        closedPort = gone.port();
    }
    auto view = makeWebView();
    // The query is there to be looked for: the test ends by checking that the error's text does
    // not repeat it.
    view->load(URLRequest(*URL::parse("http://127.0.0.1:" + std::to_string(closedPort) + "/secret?token=abc")));
    ASSERT_TRUE(loop.runUntil([&] { return !view->isLoading(); }));

    ASSERT_EQ(delegates.failures.size(), 1u);
    // Reached without a commit, so the failure is a provisional one and lands in failures.
    EXPECT_EQ(delegates.failures[0].code(), foundation::URLError::Code::cannotConnectToHost);
    EXPECT_THAT(std::string(delegates.failures[0].what()), Not(HasSubstr("token")));
}

TEST_F(WebViewTest, EvaluatesScriptsOnALaterPassAndPanelsAnswerBeforeTheScriptGoesOn) {
    server.respond("GET", "/page", webPage(R"(<script>
        window.addEventListener('appEvent', (e) => webkit.messageHandlers.bridge.postMessage('got ' + e.detail.name));
        webkit.messageHandlers.bridge.postMessage('confirm ' + confirm('Sure?'));
        alert('Done');
        webkit.messageHandlers.bridge.postMessage('after alert');
        window.open('https://example.invalid/new');
        setTimeout(() => webkit.messageHandlers.bridge.postMessage('timer'), 1000);
        </script>)"));
    // Shows up in the page as "confirm false", which proves that the script received the
    // delegate's answer and not a default.
    delegates.confirmAnswer = false;
    WebViewConfiguration configuration;
    // Off by default. The page calls window.open while it loads, without a click, so the test
    // turns it on.
    configuration.preferences.javaScriptCanOpenWindowsAutomatically = true;
    auto view = makeWebView(configuration);
    loadAndFinish(*view, "/page");

    std::vector<JavaScriptResult> results;
    // The value of the last expression is the result. The object is in parentheses so that it is
    // not read as a block. The dispatched event reaches the listener that the page added while
    // loading, so both share one script context.
    view->evaluateJavaScript("window.dispatchEvent(new CustomEvent('appEvent', {detail: {name: 'X'}})); ({n: [1, 'a']})",
                             [&](const JavaScriptResult& result) { results.push_back(result); });
    view->evaluateJavaScript("missingFunction()", [&](const JavaScriptResult& result) { results.push_back(result); });
    // Neither callback may run inside evaluateJavaScript; they wait for the loop.
    EXPECT_TRUE(results.empty());
    loop.runUntilIdle();

    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].json, R"({"n":[1,"a"]})");
    // A script that throws still calls back, with the error set.
    EXPECT_THAT(results[1].error.value_or(""), HasSubstr("missingFunction"));
    // The timer message is absent because the loop's clock has not yet moved by the 1000 ms. "got
    // X" comes last, as its event was sent after loading.
    EXPECT_THAT(delegates.messageBodies(), ElementsAre("confirm false", "after alert", "got X"));
    EXPECT_THAT(delegates.newWindows, ElementsAre("https://example.invalid/new"));
    // Moves the loop's time by exactly the delay of the timer, so the test need not wait a real
    // second.
    loop.advance(std::chrono::seconds(1));
    loop.runUntilIdle();
    EXPECT_EQ(delegates.messageBodies().back(), "timer");
}

TEST_F(WebViewTest, CookiesAndLocalStoragePersistPerSiteUntilTheirRecordIsRemoved) {
    // One cookie comes from the response header and one from the script, and both must end up in
    // the same place.
    server.respond("GET", "/page", ScriptedResponse{200, {{"Content-Type", "text/html"}, {"Set-Cookie", "session=s1; Path=/"}},
                                                    R"(<script>
        document.cookie = 'theme=dark';
        webkit.messageHandlers.bridge.postMessage(document.cookie + ' | ' + localStorage.getItem('seen'));
        localStorage.setItem('seen', 'yes');
        </script>)"});
    {
        // The first view is gone before the second is made, so what the second finds comes from
        // the store and not from a live page.
        auto first = makeWebView();
        loadAndFinish(*first, "/page");
    }
    auto second = makeWebView();
    loadAndFinish(*second, "/page");
    // The first visit reads "seen" before setting it and gets null; the second gets "yes". The
    // cookies are in name order, session before theme.
    EXPECT_THAT(delegates.messageBodies(), ElementsAre("session=s1; theme=dark | null", "session=s1; theme=dark | yes"));
    EXPECT_EQ(server.requests("GET", "/page").back().header("Cookie"), "session=s1; theme=dark");

    // A separate object from the stores of the views. It sees their data because they use the same
    // file.
    auto store = WebsiteDataStore::defaultDataStore();
    std::vector<WebsiteDataRecord> records;
    store->fetchDataRecords(WebsiteDataStore::allWebsiteDataTypes(), [&](std::vector<WebsiteDataRecord> r) { records = r; });
    EXPECT_TRUE(records.empty()) << "answered on a later pass";
    loop.runUntilIdle();
    // The cookies are kept under the host and the item under scheme, host and port, yet they come
    // back as one record for the host.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].displayName, "127.0.0.1");
    bool removed = false;
    store->removeData(WebsiteDataStore::allWebsiteDataTypes(), records, [&] { removed = true; });
    loop.runUntilIdle();
    // Set by the posted completion, which follows the save, so the next view loads from a store
    // already emptied.
    ASSERT_TRUE(removed);

    // The new page sends no Set-Cookie and writes nothing, since the old one would refill the
    // store it is meant to inspect.
    server.respond("GET", "/page", webPage("<script>webkit.messageHandlers.bridge.postMessage(document.cookie + ' | ' + localStorage.length);</script>"));
    auto third = makeWebView();
    loadAndFinish(*third, "/page");
    EXPECT_EQ(delegates.messageBodies().back(), " | 0");
    // With no cookies left the header is missing altogether, not sent with an empty value.
    EXPECT_FALSE(server.requests("GET", "/page").back().header("Cookie").has_value());
}

TEST_F(WebViewTest, ResponsesItCannotShowAndDownloadLinksAreSavedWhereTheDelegateSays) {
    const auto folder = home.root() / "Downloads";
    std::filesystem::create_directories(folder);
    delegates.downloadFolder = folder;
    // A link with the download attribute asks for a download before any response exists; the PDF
    // instead becomes one at the response. The test covers both ways.
    delegates.actionPolicy = [](const NavigationAction& action) {
        return action.shouldPerformDownload ? NavigationActionPolicy::download : NavigationActionPolicy::allow;
    };
    // The suggested name tries to climb out of the folder. The delegate is expected to get
    // "report.pdf", with the directory part dropped.
    server.respond("GET", "/file", ScriptedResponse{200, {{"Content-Type", "application/pdf"},
                                                          {"Content-Disposition", "attachment; filename=\"../report.pdf\""}}, "PDF"});
    server.respond("GET", "/page", webPage(R"(<a id="get" href="/notes" download="a.txt">Get</a>)"));
    server.respond("GET", "/notes", ScriptedResponse{200, {{"Content-Type", "text/plain"}}, "notes"});
    auto view = makeWebView();

    view->load(URLRequest(*URL::parse(server.url("/file"))));
    // Waits for the file itself, since this response turns into a download and never becomes a
    // page.
    ASSERT_TRUE(loop.runUntil([&] { return std::filesystem::exists(folder / "report.pdf"); }));
    loadAndFinish(*view, "/page");
    ASSERT_TRUE(view->clickLink("get"));
    ASSERT_TRUE(loop.runUntil([&] { return std::filesystem::exists(folder / "a.txt"); }));
    // The file can appear before its last callback has been delivered.
    loop.runUntilIdle();

    // Checks presence without order, as the events of the page load lie between those of the two
    // downloads.
    EXPECT_THAT(delegates.events, ::testing::IsSupersetOf({std::string("response application/pdf not shown"),
                                                           std::string("response download"), std::string("destination report.pdf"),
                                                           std::string("action download"), std::string("destination a.txt"),
                                                           std::string("download finished")}));
    std::ifstream saved(folder / "a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "notes");
}

TEST_F(WebViewTest, ThePageSeesMouseEventsAndFileChoicesAndAnEndedProcessIsReported) {
    server.respond("GET", "/page", webPage(R"(<input id="file" type="file">
        <script>
        for (const type of ['mousedown', 'mousemove', 'mouseup'])
            window.addEventListener(type, (e) => webkit.messageHandlers.bridge.postMessage(type + ' ' + e.clientX + ',' + e.clientY));
        document.addEventListener('change', (e) => webkit.messageHandlers.bridge.postMessage('files ' + e.detail.files.join()));
        </script>)"));
    auto view = makeWebView();
    loadAndFinish(*view, "/page");

    appkit::Event press;
    // Window coordinates count up from the bottom, page coordinates down from the top. In a view
    // 300 high, y 260 becomes 300 - 260 = 40, and the later 250 becomes 50.
    press.locationInWindow = {10, 260};
    view->mouseDown(press);
    press.locationInWindow = {30, 250};
    // A drag reaches the page as mousemove; the DOM has no mouse event of its own for a move with
    // the button held.
    view->mouseDragged(press);
    view->mouseUp(press);
    // The delegate answers with a full path, but the page is told only the name, "one.txt".
    delegates.chosenFiles = std::vector<URL>{URL::fileURL("/tmp/one.txt")};
    ASSERT_TRUE(view->clickFileInput("file"));
    loop.runUntilIdle();
    EXPECT_THAT(delegates.messageBodies(), ElementsAre("mousedown 10,40", "mousemove 30,50", "mouseup 30,50", "files one.txt"));

    view->terminateWebContentProcess();
    EXPECT_NE(delegates.events.back(), "terminated") << "told on a later pass";
    loop.runUntilIdle();
    EXPECT_EQ(delegates.events.back(), "terminated");
    // Once the process has ended, the view no longer reports the text of the page it had shown.
    EXPECT_TRUE(view->paragraphs().empty());
}

}  // namespace
}  // namespace platform::web
