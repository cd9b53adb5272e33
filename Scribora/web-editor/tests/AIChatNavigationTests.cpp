// What the chat's web view may load, its downloads, new windows and panels.
#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/web-editor/AIChatState.hpp"
#include "Scribora/web-editor/DraggableWebView.hpp"
#include "Scribora/web-editor/tests/AIChatTest.hpp"
#include "Scribora/web-editor/tests/EditorWebHost.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/foundation/URL.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Scribora {
namespace {

using namespace std::chrono_literals;
using platform::appkit::Alert;
using platform::appkit::FilePanel;
using platform::foundation::URL;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace web = platform::web;
using Policy = web::NavigationActionPolicy;

class AIChatNavigationDelegate final : public AIChatDelegate {};

class AIChatNavigationTest : public testing::AIChatTest {
protected:
    // The token has to be set here because the AIChatTest constructor has just cleared it. The
    // file is sent as application/octet-stream, a type that a web view saves instead of showing.
    AIChatNavigationTest() {
        setCurrentIDToken("chat-token-1");
        testing::editorWebHost().respond(
            "GET", "/ai-chat/files/a.txt",
            test_support::ScriptedResponse{200, {{"Content-Type", "application/octet-stream"}}, "hello"});
    }

    // Asks the controller's policy method directly, so the link itself is not followed, and drains
    // the loop in case the answer comes later than the call. A missing answer fails at the EXPECT;
    // the allow returned after it merely gives the caller a value. Call start() first, since the
    // controller and its web view must exist, and pass text that URL::parse accepts.
    Policy decide(const std::string& url, bool shouldPerformDownload = false) {
        web::NavigationAction action;
        action.request = platform::foundation::URLRequest(*URL::parse(url));
        action.navigationType = web::NavigationType::linkActivated;
        action.shouldPerformDownload = shouldPerformDownload;
        std::optional<Policy> policy;
        controller->decidePolicyForNavigationAction(*controller->webView(), action, [&](Policy p) { policy = p; });
        loop.runUntilIdle();
        EXPECT_TRUE(policy) << url;
        return policy.value_or(Policy::allow);
    }
    std::filesystem::path downloads() const { return home.root() / "Downloads"; }
    // Once the name appears, the loop is drained so that work the download still has queued, such
    // as its log line, can run before the next step.
    void waitForFile(const std::string& name) {
        EXPECT_TRUE(loop.runUntil([&] { return std::filesystem::exists(downloads() / name); })) << name;
        loop.runUntilIdle();
    }
};

TEST_F(AIChatNavigationTest, OnlyTheChatsPagesAndItsRedirectHostLoadAndOtherWebLinksGoToTheBrowser) {
    start();
    const std::string redirectHost = "https://127.0.0.1:" + std::to_string(testing::editorWebHost().port());
    struct Case {
        std::string url;
        Policy policy;
        std::vector<std::string> lines;
        bool opensBrowser;
    };
    // Near misses matter here: "/ai-chat/history" is allowed but "/ai-chat-history" goes to the
    // browser, so sharing the leading text is not enough. The address with "?next=" has the chat's
    // own host and path and is still blocked for what its query holds. The mailto and scribora
    // links are cancelled without reaching the browser.
    const std::vector<Case> cases = {
        {chatPath("/unified-ai-chat/thread"), Policy::allow, {}, false},
        {chatPath("/ai-chat/history"), Policy::allow, {}, false},
        {chatPath("/ai-chat-history"), Policy::cancel, {"is not allowed > opening browser"}, true},
        {"https://example.org/page", Policy::cancel,
         {"> external URL\n  host example.org\n  url https://example.org/page", "is not allowed > opening browser"}, true},
        {redirectHost + "/consent/step", Policy::allow, {"> redirecting via > host "}, false},
        {chatPath("/ai-chat?next=https://tagmanager.example.test/x"), Policy::cancel, {"> cookiebot is blocked"}, false},
        {"https://consent.example.test/banner", Policy::cancel, {"> cookiebot is blocked"}, false},
        {"mailto:someone@example.org", Policy::cancel, {}, false},
        {"scribora://login?token=chosen-by-the-page", Policy::cancel, {}, false},
    };
    for (const auto& c : cases) {
        logs.clear();
        opened.clear();
        EXPECT_EQ(decide(c.url), c.policy) << c.url;
        for (const auto& line : c.lines) EXPECT_EQ(lines(line), 1u) << c.url << ": " << line;
        // Compares the whole list, so a second opening fails just as a missing one does, and a
        // link that does not go to the browser must leave it empty.
        EXPECT_EQ(opened, c.opensBrowser ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    // The download flag decides here: the path lies outside the chat's, yet the answer is download
    // and not cancel.
    EXPECT_EQ(decide(chatPath("/elsewhere/a.txt"), true), Policy::download);
}

TEST_F(AIChatNavigationTest, TheWebRootLoadsTheChatAndShowsItASecondLater) {
    // With "none" the page never reports a sign-in, so the view that appears below is the work of
    // the redirect.
    serveChatPage(chatPage("none"));
    start();
    const auto loads = chatPageLoads();
    // The link itself is cancelled and the controller starts a chat load in its place, which is
    // the one extra request counted below.
    EXPECT_EQ(decide(AppConstants::webBaseURL().absoluteString()), Policy::cancel);
    EXPECT_EQ(lines("> redirecting base URL to chat"), 1u);
    waitForPage();
    EXPECT_EQ(chatPageLoads(), loads + 1);
    advance(1s);
    EXPECT_TRUE(webViewShown());
    EXPECT_EQ(controller->chatState->loadingState.get(), AIChatState::LoadingState::done);
}

TEST_F(AIChatNavigationTest, ALoginPathAndASupersededLoadReloadTheChatWithoutTheErrorView) {
    start();
    advance(1s);
    const auto loads = chatPageLoads();
    evaluate("location.assign('/account/login')");
    waitForPage();
    EXPECT_EQ(lines("> navigating to login > reloading with credentials"), 1u);
    // A load that replaces one still under way ends the first as cancelled.
    controller->loadAIChat();
    controller->loadAIChat();
    waitForPage();
    // One load for the login path and at least one for the two calls: the first of them may be
    // cancelled before or after its request reaches the server, so the total can be 2 or 3.
    EXPECT_GE(chatPageLoads(), loads + 2);
    EXPECT_GE(lines("cancelled"), 1u);
    EXPECT_TRUE(reportMessages().empty());
    EXPECT_TRUE(webViewShown());
    EXPECT_EQ(controller->chatState->loadingState.get(), AIChatState::LoadingState::done);
}

TEST_F(AIChatNavigationTest, NewWindowsOpenOnlyWebAddressesInTheBrowser) {
    start();
    evaluate("open('file:///etc/passwd'); open('scribora://login?token=chosen-by-the-page'); open('https://example.org/new')");
    EXPECT_THAT(opened, ElementsAre("https://example.org/new"));
}

TEST_F(AIChatNavigationTest, FilesTheChatCannotShowAreSavedIntoDownloadsUnderAFreeName) {
    // The folder must exist before the first click; without it the download is cancelled, as the
    // next test shows.
    std::filesystem::create_directories(downloads());
    start();
    ASSERT_TRUE(controller->webView()->clickLink("file"));
    waitForFile("a.txt");
    // The name depends on what is already in the folder: with a.txt there the next is "a (2).txt",
    // then "a (3).txt". Waiting for each file before the next click keeps that order fixed.
    ASSERT_TRUE(controller->webView()->clickLink("download"));
    waitForFile("a (2).txt");
    ASSERT_TRUE(controller->webView()->clickLink("download"));
    waitForFile("a (3).txt");
    std::ifstream saved(downloads() / "a (3).txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "hello");
    EXPECT_EQ(lines("> Download finished successfully"), 3u);
}

TEST_F(AIChatNavigationTest, WithoutADownloadsFolderTheDownloadIsCancelled) {
    start();
    ASSERT_TRUE(controller->webView()->clickLink("download"));
    // No file will appear to wait for, so the log line marks the end. The last check shows that
    // the folder is not created on the way.
    ASSERT_TRUE(loop.runUntil([&] { return lines("> Could not resolve Downloads directory") == 1; }));
    loop.runUntilIdle();
    EXPECT_EQ(lines("> Download finished successfully"), 0u);
    EXPECT_FALSE(std::filesystem::exists(downloads()));
}

TEST_F(AIChatNavigationTest, ThePagesPanelsAreAnsweredNatively) {
    start();
    // The answer is scripted before the page asks, since the panel comes up while evaluate() runs.
    // Button 0 gives the page true, button 1 false.
    Alert::scriptAnswer(Alert::Answer::button(0));
    evaluate("askToConfirm('Delete the thread?')");
    EXPECT_EQ(evaluate("confirmed"), "true");
    Alert::scriptAnswer(Alert::Answer::button(1));
    evaluate("askToConfirm('Really?')");
    EXPECT_EQ(evaluate("confirmed"), "false");
    evaluate("tellUser('Copied.')");
    EXPECT_EQ(evaluate("alerted"), "true");
    ASSERT_EQ(Alert::history().size(), 3u);
    EXPECT_EQ(Alert::history()[2].messageText, "Copied.");

    test_support::TemporaryDirectory folder;
    const auto chosen = folder.path() / "notes.txt";
    std::ofstream(chosen) << "x";
    // The outer optional is set once the callback has run, the inner one holds the files or
    // nothing. That keeps "answered with no file" apart from "never answered", which fails the
    // test.
    const auto choose = [&] {
        std::optional<std::optional<std::vector<URL>>> given;
        controller->runOpenPanel(*controller->webView(), {true, true}, {},
                                 [&](std::optional<std::vector<URL>> urls) { given = std::move(urls); });
        loop.runUntilIdle();
        EXPECT_TRUE(given);
        return given.value_or(std::nullopt);
    };
    EXPECT_FALSE(choose()) << "no file without a host";
    EXPECT_TRUE(FilePanel::history().empty()) << "and no panel";
    AIChatNavigationDelegate host;
    controller->delegate = &host;
    FilePanel::setResponder([&](const FilePanel& panel) {
        // One file, whatever the page asked for, above the modal panels.
        EXPECT_EQ(panel.level, platform::appkit::WindowLevel(9));
        const auto& open = static_cast<const platform::appkit::OpenPanel&>(panel);
        EXPECT_FALSE(open.allowsMultipleSelection);
        EXPECT_FALSE(open.canChooseDirectories);
        return FilePanel::Answer::choose(std::vector<URL>{URL::fileURL(chosen), URL::fileURL(chosen)});
    });
    // The responder hands back two files and one comes through, so the result is cut to a single
    // file even if the panel returns more.
    EXPECT_EQ(choose(), std::optional<std::vector<URL>>(std::vector<URL>{URL::fileURL(chosen)}));
    FilePanel::setResponder([](const FilePanel&) { return FilePanel::Answer::cancelled(); });
    EXPECT_FALSE(choose());
    FilePanel::setResponder(nullptr);
}

}  // namespace
}  // namespace Scribora
