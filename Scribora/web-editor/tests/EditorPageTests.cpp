// The editor's view controller against the editor page fixture on a loopback
// https web host.
#include "Scribora/web-editor/EditorViewController.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/web-editor/EditorScriptMessages.hpp"
#include "Scribora/web-editor/EditorState.hpp"
#include "Scribora/web-editor/tests/EditorWebHost.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/web/UserContentController.hpp"
#include "Scribora/web-editor/DraggableWebView.hpp"
#include "platform/web/WebView.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace Scribora {
namespace {

using namespace std::chrono_literals;
using platform::appkit::Alert;
using platform::appkit::FilePanel;
using platform::foundation::URL;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using EditorLoading = EditorState::LoadingState;
namespace web = platform::web;

constexpr const char* kEditorPageToken = "tok/en+with=odd&chars";

class RecordingEditorDelegate final : public EditorDelegate {
public:
    // Counts calls instead of setting a flag, so tests can tell one notification from two.
    void editorDidFinishLoading() override { ++calls; }
    int calls = 0;
};

class EditorPageTest : public ::testing::Test {
protected:
    EditorPageTest() {
        // The web host is shared by the whole run, so replies scripted by an earlier test are put
        // back first. The request counts are then taken as a baseline, which newAutoLogins and
        // newLoginPages subtract.
        testing::resetEditorWebHost();
        autoLogins = testing::editorWebHost().requests("GET", "/webextension/login").size();
        loginPages = testing::editorWebHost().requests("GET", "/user-login").size();
        platform::appkit::Workspace::shared().resetForTesting();
        // The handler records addresses instead of opening a browser. It captures this, so the
        // destructor has to reset the workspace before the fixture is gone.
        platform::appkit::Workspace::shared().setOpenHandler([this](const URL& url) {
            opened.push_back(url.absoluteString());
            return true;
        });
        Alert::resetForTesting();
        FilePanel::resetForTesting();
        UserProfile::store(std::nullopt);
        setCurrentIDToken(std::nullopt);
    }
    // The controller is released first and the loop drained, so work it left behind runs while the
    // tracker, the log and the delegate still exist. The process-wide profile, token, panels,
    // alerts and workspace are then cleared, since the next test would otherwise start with them.
    ~EditorPageTest() override {
        controller.reset();
        loop.runUntilIdle();
        UserProfile::store(std::nullopt);
        setCurrentIDToken(std::nullopt);
        // Responders set by a test capture its local variables by reference, and those are already
        // destroyed here. Dropping the responder keeps a later panel from calling into them.
        FilePanel::setResponder(nullptr);
        FilePanel::resetForTesting();
        Alert::resetForTesting();
        platform::appkit::Workspace::shared().resetForTesting();
    }

    // Only stores the profile and the token, without touching a controller. Call it before
    // start(), because the session is begun from what is stored at that moment.
    void signIn(const std::string& email) {
        UserProfile profile;
        profile.email = email;
        UserProfile::store(profile);
        setCurrentIDToken(kEditorPageToken);
    }

    // Builds the view (which starts the session) and waits until the page loaded.
    void start() {
        controller = std::make_shared<EditorViewController>();
        controller->editorDelegate = &delegate;
        controller->resizeContent({1140, 720});
        waitForPage();
    }
    // A web view that has gone also ends the wait, since a failed navigation drops it. The ASSERT
    // leaves only this helper, not the calling test, so a test that needs the page checks for it
    // afterwards.
    void waitForPage() {
        ASSERT_TRUE(loop.runUntil([&] { return !controller->webView() || !controller->webView()->isLoading(); }))
            << "the page did not finish";
        loop.runUntilIdle();
    }
    // Returns the result as JSON text, so a boolean reads true while a string comes back with its
    // own quotes and escapes. A script failure gives "error: " and the message; no answer at all
    // fails the test and gives an empty string.
    std::string evaluate(const std::string& script) {
        std::optional<std::string> result;
        controller->webView()->evaluateJavaScript(script, [&](const web::JavaScriptResult& answer) {
            result = answer.json.value_or("error: " + answer.error.value_or(""));
        });
        EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }));
        return result.value_or("");
    }
    // Counts messages that contain the text, not occurrences: a message holding it twice adds one.
    std::size_t lines(const std::string& containing) const {
        std::size_t count = 0;
        for (const auto& message : logs.messages()) count += message.find(containing) != std::string::npos;
        return count;
    }
    std::vector<std::string> reports() const {
        std::vector<std::string> messages;
        for (const auto& report : tracker->errorReports()) messages.push_back(report.message);
        return messages;
    }
    std::string pagePath() const {
        const auto url = controller->webView()->url();
        return url ? url->path() : "<none>";
    }
    // A web view can exist and load without being in the controller's view, so the superview is
    // compared as well as the pointer.
    bool webViewShown() const {
        return controller->webView() && controller->webView()->superview() == controller->view();
    }
    // Hands the message straight to the controller, bypassing the page's script. That allows
    // bodies which are not JSON and handler names other than the usual one.
    void post(const std::string& body, const std::string& handler = "macApp") {
        controller->userContentController(*controller->webView()->configuration().userContentController,
                                          web::ScriptMessage{handler, body, {}});
        loop.runUntilIdle();
    }

    // The loop is declared first and so destroyed last. The delegate stands before the controller,
    // which holds its address, and therefore outlives it.
    platform::runtime::TestLoop loop;
    test_support::TemporaryHome home;
    test_support::ScopedTracker tracker;
    platform::foundation::LogCapture logs;
    RecordingEditorDelegate delegate;
    std::vector<std::string> opened;
    std::shared_ptr<EditorViewController> controller;
    // What the shared web host had served before the test.
    std::size_t autoLogins = 0;
    std::size_t loginPages = 0;

    std::size_t newAutoLogins() const { return testing::editorWebHost().requests("GET", "/webextension/login").size() - autoLogins; }
    std::size_t newLoginPages() const { return testing::editorWebHost().requests("GET", "/user-login").size() - loginPages; }
};

TEST_F(EditorPageTest, WithoutASessionTheLoginPageLoads) {
    start();
    ASSERT_EQ(newLoginPages(), 1u);
    EXPECT_EQ(pagePath(), "/user-login");
    EXPECT_EQ(lines("> no session data > showing login"), 1u);
    // The login page has finished loading, yet the state stays at loading and the web view stays
    // out of the view. Being signed out is not reported as an error.
    EXPECT_EQ(controller->editorState->loadingState.get(), EditorLoading::loading);
    EXPECT_FALSE(webViewShown());
    EXPECT_TRUE(reports().empty());
}

TEST_F(EditorPageTest, ASessionSignsInThroughTheAutoLoginAddressAndTheTokenStaysOutOfTheLog) {
    signIn("ann+work@example.org");
    start();
    const auto logins = testing::editorWebHost().requests("GET", "/webextension/login");
    ASSERT_EQ(logins.size(), autoLogins + 1);
    // A bare "+" can be read as a space in a query and a bare "&" would start a new item, so they
    // become %2B and %26. The slash, the equals sign in the token and the "@" stay as they are.
    EXPECT_EQ(logins.back().query, "addon_token=tok/en%2Bwith=odd%26chars&email=ann%2Bwork@example.org");
    EXPECT_THAT(logins.back().header("User-Agent").value_or(""), HasSubstr(") MerivoxDesktopMac/"));
    EXPECT_EQ(pagePath(), "/editor");
    // The slash is not escaped in the address, so "tok/en" is found both in the raw token and in
    // its query form. One search covers a logged token and a logged address.
    for (const auto& message : logs.messages()) EXPECT_THAT(message, ::testing::Not(HasSubstr("tok/en")));
    for (const auto& report : tracker->errorReports()) EXPECT_THAT(report.error, ::testing::Not(HasSubstr("tok/en")));

    // The page said READY while loading: shown a second later, the delegate told.
    EXPECT_FALSE(webViewShown());
    loop.advance(1s);
    EXPECT_TRUE(webViewShown());
    EXPECT_EQ(controller->editorState->loadingState.get(), EditorLoading::done);
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(lines("> received READY"), 1u);

    // A second READY, after the editor is already shown, notifies the delegate again, so the count
    // goes from 1 to 2 while the state stays done.
    post(R"({"command":"READY"})");
    loop.advance(1s);
    EXPECT_EQ(delegate.calls, 2);
    EXPECT_EQ(controller->editorState->loadingState.get(), EditorLoading::done);
}

TEST_F(EditorPageTest, AnAddressWithAnAmpersandStaysOneQueryItem) {
    // Unescaped, this address would end at "a" and add a second addon_token item. With "&" as %26
    // and "=" as %3D the query keeps exactly two items.
    const auto url = EditorViewController().getAutoLoginUrl("a&addon_token=x@example.org", "t", std::nullopt);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->query(), "addon_token=t&email=a%26addon_token%3Dx@example.org");
    const auto withText = EditorViewController().getAutoLoginUrl("a@b.c", "t", "id-1/2");
    // The text id is escaped twice: "-" first becomes %2D, and its percent sign then becomes %25,
    // which gives %252D. The slash goes the same way to %252F.
    EXPECT_EQ(withText->query(), "addon_token=t&email=a@b.c&temp_text_id=id%252D1%252F2");
}

TEST_F(EditorPageTest, RequestsReachThePageScript) {
    signIn("ann@example.org");
    start();
    controller->sendMessage(EditorScriptDefaultRequest(EditorScriptRequestCommand::SEARCH));
    // Quotes and a closing script tag are the characters most likely to break a request on its way
    // into the page's script, so this text carries both.
    controller->sendMessage(EditorScriptDefaultRequest(EditorScriptRequestCommand::CHECK_TEXT, "<p>\"quoted\" </script></p>", true));
    loop.runUntilIdle();
    // The script returns a string that itself holds JSON, and evaluate encodes it once more. The
    // expected text therefore has one level of escapes for the inner JSON, one for the outer
    // string and one for the C++ literal.
    EXPECT_EQ(evaluate("JSON.stringify(window.receivedRequests)"),
              "\"[{\\\"command\\\":\\\"SEARCH\\\"},{\\\"command\\\":\\\"CHECK_TEXT\\\",\\\"isHTML\\\":true,"
              "\\\"text\\\":\\\"<p>\\\\\\\"quoted\\\\\\\" </script></p>\\\"}]\"");
}

TEST_F(EditorPageTest, TheBareBaseAddressBecomesTheEditorShownWithoutReady) {
    // Scripted after the fixture's reset and before start(), so this session gets them. The
    // replacement page has no script and never says READY, and the login redirects to the bare
    // base address.
    testing::editorWebHost().respond("GET", "/editor", test_support::ScriptedResponse{
                                                           200, {{"Content-Type", "text/html"}}, "<p>quiet editor</p>"});
    testing::editorWebHost().respond("GET", "/webextension/login", test_support::ScriptedResponse::redirect("/"));
    signIn("ann@example.org");
    start();
    EXPECT_EQ(lines("> redirecting base URL to editor"), 1u);
    EXPECT_EQ(pagePath(), "/editor");
    // The controller turns the navigation around before it is sent, so the server sees no request
    // for "/".
    EXPECT_EQ(testing::editorWebHost().requests("GET", "/").size(), 0u);
    loop.advance(1s);
    EXPECT_TRUE(webViewShown());
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(lines("> received READY"), 0u);
}

// Which page the link is on decides the outcome. From the editor, a login link is replaced by a
// new automatic login; from the login page, the same path is loaded normally.
TEST_F(EditorPageTest, ALoginLinkFromTheEditorSignsInAgainButTheLoginPageMayGoToItself) {
    signIn("ann@example.org");
    start();
    ASSERT_EQ(pagePath(), "/editor");
    ASSERT_TRUE(controller->webView()->clickLink("login"));
    waitForPage();
    EXPECT_EQ(lines("> navigating to login > reloading with credentials"), 1u);
    // One login comes from start() and one from the link. The login page itself was never
    // requested, so the link's own navigation was stopped.
    EXPECT_EQ(newAutoLogins(), 2u);
    EXPECT_EQ(newLoginPages(), 0u);

    // Signed out, the login page loads; a login link on it stays there.
    UserProfile::store(std::nullopt);
    controller->refreshEditorSession();
    waitForPage();
    ASSERT_EQ(pagePath(), "/user-login");
    // The standard login page has no link, so one is scripted here. It takes effect with the
    // reload below.
    testing::editorWebHost().respond("GET", "/user-login", test_support::ScriptedResponse{
        200, {{"Content-Type", "text/html"}}, "<a id=\"again\" href=\"/user-login?step=2\">again</a>"});
    controller->webView()->reload();
    waitForPage();
    ASSERT_TRUE(controller->webView()->clickLink("again"));
    waitForPage();
    EXPECT_EQ(controller->webView()->url()->query(), "step=2");
    // Still the one line from the first half, so the link on the login page did not start another
    // automatic login.
    EXPECT_EQ(lines("> navigating to login > reloading with credentials"), 1u);
}

TEST_F(EditorPageTest, LinksOutsideTheEditorGoToTheBrowserOrNowhere) {
    signIn("ann@example.org");
    start();
    // The opened field lists the addresses expected to reach the browser; an empty list means the
    // link goes nowhere. A null line means that the log is not checked for that case.
    struct Case {
        const char* link;
        std::vector<std::string> opened;
        const char* line;
    };
    const std::string base = AppConstants::webBaseURL().absoluteString();
    const Case cases[] = {
        {"other-host", {"https://example.org/elsewhere"}, "> external URLs are not allowed >"},
        {"social", {base + "editor/social/share"}, "> is not allowed > opening browser"},
        {"mail", {}, nullptr},
        {"tracking", {}, "> cookiebot is blocked"},
        {"new-window", {"https://example.org/new"}, nullptr},
        {"new-window-file", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // Both records are cleared for each link, since the comparisons below are exact. The page
        // must stay on /editor, because the next link is clicked on that same page.
        opened.clear();
        logs.clear();
        ASSERT_TRUE(controller->webView()->clickLink(c.link));
        waitForPage();
        EXPECT_EQ(pagePath(), "/editor");
        EXPECT_EQ(opened, c.opened);
        if (c.line) {
            EXPECT_EQ(lines(c.line), 1u);
        }
    }
    // A window the page's script opens by itself goes nowhere.
    opened.clear();
    // The trailing ", 1" makes the script's value a plain number instead of the result of
    // window.open. Unlike the new-window link above, no click is behind this request.
    evaluate("window.open('https://example.org/pop-up'), 1");
    loop.runUntilIdle();
    EXPECT_TRUE(opened.empty());

    // This link really leaves the editor page, so it comes after all the cases that need the links
    // there.
    ASSERT_TRUE(controller->webView()->clickLink("team"));
    waitForPage();
    EXPECT_EQ(pagePath(), "/team-style-guide");
    EXPECT_TRUE(opened.empty());
}

TEST_F(EditorPageTest, ACrashedPageSignsInAgainInTheSameWebView) {
    signIn("ann@example.org");
    start();
    const auto webView = controller->webView();
    webView->terminateWebContentProcess();
    waitForPage();
    EXPECT_EQ(lines("> reloading"), 1u);
    EXPECT_EQ(newAutoLogins(), 2u);
    // A crash keeps the web view and only signs in again, so callers may hold on to the pointer. A
    // failed navigation drops the web view instead.
    EXPECT_EQ(controller->webView(), webView);
}

TEST_F(EditorPageTest, FailedNavigationsShowTheErrorExceptASupersededOne) {
    using platform::foundation::URLError;
    struct Case {
        bool committed;
        URLError::Code code;
        bool failed;
    };
    // Cancelled is what a navigation reports when another one replaces it, so it must neither show
    // the error nor drop the web view. The committed flag picks which of the two failure callbacks
    // is called.
    const Case cases[] = {
        {false, URLError::Code::cancelled, false},
        {false, URLError::Code::cannotConnectToHost, true},
        {false, URLError::Code::timedOut, true},
        {true, URLError::Code::networkConnectionLost, true},
    };
    signIn("ann@example.org");
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        logs.clear();
        const auto before = reports().size();
        // Each round needs a live web view, and a failed case before it has removed the old one.
        // The reload also puts the state back to loading, which is what the cancelled case then
        // expects to find.
        controller->reloadEditor();
        waitForPage();
        ASSERT_TRUE(controller->hasWebView());
        const URLError error(c.code);
        if (c.committed) controller->didFail(*controller->webView(), {7}, error);
        else controller->didFailProvisionalNavigation(*controller->webView(), {7}, error);
        EXPECT_EQ(reports().size() - before, c.failed ? 1u : 0u);
        if (c.failed) {
            EXPECT_EQ(reports().back(), c.committed ? "📝 Navigation failed" : "📝 Provisional Navigation failed");
        } else {
            EXPECT_EQ(lines("> navigation to <private> cancelled"), 1u);
        }
        EXPECT_EQ(controller->editorState->loadingState.get(), c.failed ? EditorLoading::error : EditorLoading::loading);
        EXPECT_EQ(controller->hasWebView(), !c.failed);
    }
    // Retry builds a new web view that signs in again.
    const auto logins = newAutoLogins();
    controller->reloadEditor();
    waitForPage();
    EXPECT_EQ(controller->editorState->loadingState.get(), EditorLoading::loading);
    EXPECT_EQ(newAutoLogins(), logins + 1);
    EXPECT_EQ(pagePath(), "/editor");
}

TEST_F(EditorPageTest, PostedMessagesAreDecodedOrReported) {
    signIn("ann@example.org");
    start();
    tracker->errorReports();
    struct Case {
        std::string body;
        bool reported;
        const char* line;
    };
    // Wrong case, an unknown command, text that is not JSON and a bare number are all reported. A
    // download without data, or with data that is not base64, is accepted quietly and saves
    // nothing. The numeric filename is both logged and reported, because its command decodes
    // before the file fields fail.
    const Case cases[] = {
        {R"({"command":"ready"})", true, nullptr},
        {R"({"command":"DOWNLOAD"})", true, nullptr},
        {"{\n    command = READY;\n}", true, nullptr},
        {"42", true, nullptr},
        {R"({"command":"PRINT"})", false, "> received PRINT"},
        {R"({"command":"DOWNLOAD_FILE","filename":"a","fileExtension":"txt"})", false, "> received DOWNLOAD"},
        {R"({"command":"DOWNLOAD_FILE","filename":"a","fileExtension":"txt","data":"not base64!"})", false,
         "> received DOWNLOAD"},
        {R"({"command":"DOWNLOAD_FILE","filename":7})", true, "> received DOWNLOAD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        logs.clear();
        const auto before = reports().size();
        post(c.body);
        EXPECT_EQ(reports().size() - before, c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(reports().back(), "📝 Failed to decode script response");
        }
        if (c.line) {
            EXPECT_EQ(lines(c.line), 1u);
        }
    }
    EXPECT_TRUE(FilePanel::history().empty()) << "nothing was saved, so no folder was asked for";
    post(R"({"command":"READY"})", "otherHandler");
    EXPECT_EQ(lines("> message for other content handler received"), 1u);
}

TEST_F(EditorPageTest, FilesThePageSendsAreSavedInTheChosenFolderUnderAFreeName) {
    signIn("ann@example.org");
    start();
    test_support::TemporaryDirectory folder;
    std::ofstream(folder.path() / "notes.txt") << "the user's own notes";
    FilePanel::setResponder([&](const FilePanel& panel) {
        // The cast to a reference throws if the panel is not an open panel. The two checks then
        // make sure that the user picks a folder, not a file.
        const auto& open = dynamic_cast<const platform::appkit::OpenPanel&>(panel);
        EXPECT_TRUE(open.canChooseDirectories);
        EXPECT_FALSE(open.canChooseFiles);
        return FilePanel::Answer::choose(URL::fileURL(folder.path(), true));
    });
    const auto send = [&](const std::string& name, const std::string& extension, const std::string& text) {
        // The values are pasted between single quotes, so names passed here must not contain one.
        // Base64 has no quote character, so the text itself can be anything.
        evaluate("window.sendFile('" + name + "', '" + extension + "', '" + platform::foundation::base64Encode(text) + "')");
        loop.runUntilIdle();
    };
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    };
    send("report", "pdf", "PDF bytes");
    EXPECT_EQ(read(folder.path() / "report.pdf"), "PDF bytes");
    // Only the last part of a name sent by the page is used, so "../../escaped" is saved as
    // escaped.txt inside the chosen folder.
    send("../../escaped", "txt", "outside?");
    EXPECT_EQ(read(folder.path() / "escaped.txt"), "outside?");
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escaped.txt"));
    // notes.txt already exists, so the new file becomes "notes (2).txt" and the user's text is
    // left as it was.
    send("notes", "txt", "from the page");
    EXPECT_EQ(read(folder.path() / "notes.txt"), "the user's own notes");
    EXPECT_EQ(read(folder.path() / "notes (2).txt"), "from the page");
    EXPECT_EQ(FilePanel::history().size(), 3u);

    // A folder that went away meanwhile.
    FilePanel::setResponder([&](const FilePanel&) { return FilePanel::Answer::choose(URL::fileURL(folder.path() / "gone", true)); });
    send("lost", "txt", "x");
    // The whole list is compared, so this also shows that the three saves before it reported
    // nothing.
    EXPECT_THAT(reports(), ElementsAre("Write to file failed"));

    FilePanel::setResponder([](const FilePanel&) { return FilePanel::Answer::cancelled(); });
    send("cancelled", "txt", "x");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "cancelled.txt"));
}

TEST_F(EditorPageTest, ThePagesPanelsAreAnsweredNatively) {
    signIn("ann@example.org");
    start();
    // The answer has to be queued before the page asks. Button 0 gives the page true and button 1
    // gives it false.
    Alert::scriptAnswer(Alert::Answer::button(0));
    evaluate("window.askToConfirm('Delete the document?')");
    EXPECT_EQ(evaluate("window.confirmed"), "true");
    Alert::scriptAnswer(Alert::Answer::button(1));
    evaluate("window.askToConfirm('Really?')");
    EXPECT_EQ(evaluate("window.confirmed"), "false");
    evaluate("window.tellUser('Saved.')");
    EXPECT_EQ(evaluate("window.alerted"), "true");
    ASSERT_EQ(Alert::history().size(), 3u);
    EXPECT_EQ(Alert::history()[0].messageText, "Delete the document?");
    EXPECT_EQ(Alert::history()[0].buttonTitles.size(), 2u);
    EXPECT_EQ(Alert::history()[2].messageText, "Saved.");

    test_support::TemporaryDirectory folder;
    const auto chosen = folder.path() / "upload.txt";
    std::ofstream(chosen) << "x";
    // The same file is chosen twice, and the page is expected to be given it once.
    FilePanel::scriptAnswer(FilePanel::Answer::choose(std::vector<URL>{URL::fileURL(chosen), URL::fileURL(chosen)}));
    // The outer optional tells whether the callback ran at all, the inner one whether files were
    // chosen. A single optional could not tell a cancelled panel from a missing call.
    std::optional<std::optional<std::vector<URL>>> given;
    controller->runOpenPanel(*controller->webView(), {true, true}, {},
                             [&](std::optional<std::vector<URL>> urls) { given = std::move(urls); });
    loop.runUntilIdle();
    ASSERT_TRUE(given);
    ASSERT_TRUE(*given);
    EXPECT_EQ(given->value(), std::vector<URL>{URL::fileURL(chosen)});
}

}  // namespace
}  // namespace Scribora
