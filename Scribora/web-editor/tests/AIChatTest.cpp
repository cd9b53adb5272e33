/*
 * Drives one AIChatViewController on the test loop and resets the process-wide state around it
 * (token, workspace, alerts, file panels, appearance) before and after each test. A derived test
 * sets its token and serves any page of its own before start(), because start() builds the
 * controller and waits for the first load. From then on evaluate() and pageEvents() ask the page,
 * while lines(), reportMessages() and opened show what the app logged, reported and sent to the
 * workspace.
 */
#include "Scribora/web-editor/tests/AIChatTest.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/web-editor/DraggableWebView.hpp"
#include "Scribora/web-editor/tests/EditorWebHost.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/web/WebView.hpp"
#include "testing/LoopbackServer.hpp"
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace Scribora::testing {

namespace appkit = platform::appkit;
namespace web = platform::web;

AIChatTest::AIChatTest() {
    // The account's first status update publishes the stored (signed-out)
    // user and forgets the token: let it pass first.
    AccountController::shared();
    loop.runUntilIdle();
    serveChatPage(chatPage());
    appkit::Workspace::shared().resetForTesting();
    // The handler captures this fixture, so the destructor has to reset the workspace before
    // opened goes away. Returning true tells the caller that the address was opened.
    appkit::Workspace::shared().setOpenHandler([this](const platform::foundation::URL& url) {
        opened.push_back(url.absoluteString());
        return true;
    });
    appkit::Alert::resetForTesting();
    appkit::FilePanel::resetForTesting();
    appkit::Application::shared().effectiveAppearanceName.set(appkit::kAppearanceNameAqua);
    setCurrentIDToken(std::nullopt);
}

AIChatTest::~AIChatTest() {
    // The controller goes first, and the loop is drained while the fixture's members still exist,
    // so that its remaining work does not run against state that has already been reset.
    controller.reset();
    loop.runUntilIdle();
    setCurrentIDToken(std::nullopt);
    appkit::Application::shared().effectiveAppearanceName.set(appkit::kAppearanceNameAqua);
    appkit::FilePanel::resetForTesting();
    appkit::Alert::resetForTesting();
    appkit::Workspace::shared().resetForTesting();
}

// The file is read once and each call edits its own copy: chatPage("none") turns the marker into
// var chatAnswer = "none". If the marker is missing, the test fails and the page is returned
// unchanged.
std::string AIChatTest::chatPage(const std::string& answer) {
    static const std::string fixture = [] {
        std::ifstream file(std::string(SCRIBORA_WEB_FIXTURES) + "/ai-chat.html");
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }();
    std::string html = fixture;
    const std::string marker = "var chatAnswer = \"authenticated\"";
    const auto at = html.find(marker);
    EXPECT_NE(at, std::string::npos) << "the fixture names its answer";
    if (at != std::string::npos) html.replace(at, marker.size(), "var chatAnswer = \"" + answer + "\"");
    return html;
}

void AIChatTest::serveChatPage(const std::string& html) {
    editorWebHost().respond("GET", "/ai-chat",
                            test_support::ScriptedResponse{200, {{"Content-Type", "text/html; charset=utf-8"}}, html});
}

std::string AIChatTest::chatPath(const std::string& pathAndQuery) {
    return "https://localhost:" + std::to_string(editorWebHost().port()) + pathAndQuery;
}

// The count runs on across reloads, so tests take it before an action and compare afterwards.
std::size_t AIChatTest::chatPageLoads() { return editorWebHost().requests("GET", "/ai-chat").size(); }

void AIChatTest::start() {
    controller = std::make_shared<AIChatViewController>();
    controller->resizeContent({400, 600});
    waitForPage();
}

// A web view that is gone also ends the wait, as after a failed sign-in. The drain at the end lets
// messages posted by the page be handled.
void AIChatTest::waitForPage() {
    ASSERT_TRUE(loop.runUntil([&] { return !controller->webView() || !controller->webView()->isLoading(); }))
        << "the page did not finish";
    loop.runUntilIdle();
}

// The result is JSON text: true comes back as "true", and an empty string as two quote characters.
// A script that fails gives "error: " and its message.
std::string AIChatTest::evaluate(const std::string& script, web::WebView* webView) {
    std::optional<std::string> result;
    (webView ? *webView : *controller->webView()).evaluateJavaScript(script, [&](const web::JavaScriptResult& answer) {
        result = answer.json.value_or("error: " + answer.error.value_or(""));
    });
    EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }));
    loop.runUntilIdle();
    return result.value_or("");
}

std::vector<std::string> AIChatTest::pageEvents() { return pageEvents(*controller->webView()); }

std::vector<std::string> AIChatTest::pageEvents(web::WebView& webView) {
    // Two parses, because the script already returns JSON text and evaluate() encodes that string
    // once more: the first parse unwraps the string, the second reads the array in it.
    const auto json = nlohmann::json::parse(evaluate(
        "JSON.stringify(receivedEvents.map(function (e) { return e.name + ' ' + JSON.stringify(e.metadata); }))", &webView));
    return nlohmann::json::parse(json.get<std::string>()).get<std::vector<std::string>>();
}

// A web view can exist and load without being shown; what counts is that it sits directly in the
// controller's view.
bool AIChatTest::webViewShown() const {
    return controller->webView() && controller->webView()->superview() == controller->view();
}

// Counts messages, not occurrences: a message that holds the text twice adds 1.
std::size_t AIChatTest::lines(const std::string& containing) const {
    std::size_t count = 0;
    for (const auto& message : logs.messages()) count += message.find(containing) != std::string::npos;
    return count;
}

std::vector<std::string> AIChatTest::reportMessages() const {
    std::vector<std::string> messages;
    for (const auto& report : tracker->errorReports()) messages.push_back(report.message);
    return messages;
}

void AIChatTest::advance(platform::runtime::Duration duration) {
    loop.advance(duration);
    loop.runUntilIdle();
}

}  // namespace Scribora::testing
