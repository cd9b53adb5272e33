/*
 * Checks how a web page's dialogs and links reach the desktop. The alert class answers from a
 * script and records each panel it shows, so a test queues an answer, calls the function and then
 * reads the history. For links, a handler set on the shared workspace collects the addresses
 * instead of opening them. Both are shared by the process, so the fixture resets them around each
 * test.
 */
#include "Scribora/web-editor/WebPanels.hpp"

#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/URL.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Scribora {
namespace {

using platform::appkit::Alert;
using platform::appkit::AlertStyle;
using platform::foundation::URL;

class WebPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { Alert::resetForTesting(); }
    void TearDown() override {
        Alert::resetForTesting();
        // The handler refers to a local list of the test that set it, so it must not outlive that
        // test.
        platform::appkit::Workspace::shared().setOpenHandler(nullptr);
    }
};

TEST_F(WebPanelsTest, ConfirmationAnswersTrueOnlyForTheFirstButton) {
    std::vector<bool> answers;
    // The answer is queued before the panel opens. Button 0 is the okay button and button 1 the
    // cancel button, matching the order of the titles checked below.
    Alert::scriptAnswer(Alert::Answer::button(0));
    showJavaScriptConfirmAlert("Leave the chat?", [&](bool ok) { answers.push_back(ok); });
    Alert::scriptAnswer(Alert::Answer::button(1));
    showJavaScriptConfirmAlert("Leave the chat?", [&](bool ok) { answers.push_back(ok); });

    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    ASSERT_EQ(Alert::history().size(), 2u);
    const auto& shown = Alert::history().front();
    EXPECT_EQ(shown.messageText, "Leave the chat?");
    EXPECT_EQ(shown.alertStyle, AlertStyle::warning);
    EXPECT_EQ(shown.buttonTitles, (std::vector<std::string>{"SystemPanelOkay", "SystemPanelCancel"}));
}

TEST_F(WebPanelsTest, AlertShowsTheMessageWithOneButtonAndReturnsWhenClosed) {
    showJavaScriptAlert("Saved");
    ASSERT_EQ(Alert::history().size(), 1u);
    EXPECT_EQ(Alert::history().front().messageText, "Saved");
    EXPECT_EQ(Alert::history().front().buttonTitles, (std::vector<std::string>{"SystemPanelOkay"}));
}

TEST_F(WebPanelsTest, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    platform::appkit::Workspace::shared().setOpenHandler([&](const URL& url) {
        opened.push_back(url.absoluteString());
        return true;
    });
    // The capital "HTTP" shows that the case of the scheme makes no difference; the remaining rows
    // are well-formed addresses with other schemes, refused for the scheme alone.
    const struct {
        const char* address;
        bool handedOff;
    } cases[] = {
        {"https://example.test/help", true},
        {"HTTP://example.test/", true},
        {"file:///etc/passwd", false},
        {"scribora://signin?token=forged", false},
        {"mailto:someone@example.test", false},
        {"javascript:alert(1)", false},
    };
    std::vector<std::string> expected;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.address);
        const std::optional<URL> url = URL::parse(testCase.address);
        ASSERT_TRUE(url);
        EXPECT_EQ(openURLInBrowser(*url), testCase.handedOff);
        // Takes the parsed address, not the literal, so a change of spelling made by the parser
        // cannot fail the comparison.
        if (testCase.handedOff) expected.push_back(url->absoluteString());
    }
    // Comparing the whole list shows that a refused address never got to the handler, which the
    // returned false alone would not prove.
    EXPECT_EQ(opened, expected);
}

}  // namespace
}  // namespace Scribora
