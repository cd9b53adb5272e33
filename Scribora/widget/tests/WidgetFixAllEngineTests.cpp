// Fix-all from the widget over a real check: the shared checker runs the
// engine this build bundled on a simulated editor, the indicator counts what
// it found and a confirmed double click writes the fixes into the editor.

#include "Scribora/checking/tests/CheckingPipelineFixture.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/widget/WidgetView.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/ui/Host.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using platform::appkit::Alert;

constexpr const char16_t* kSentence = u"This is an test of the the checker.";
constexpr ui::Point kFixAllIndicator{84, 12};

class WidgetFixAllEngineTest : public CheckingPipelineTest {
protected:
    WidgetFixAllEngineTest() {
        KeyInputManager::shared().resetForTesting();
        platform::desktop::EventPosting::resetForTesting();
        Alert::resetForTesting();
        focusOn("editor");
        simulated.setValue(node("editor"), kSentence);
        settleWrites();
    }
    ~WidgetFixAllEngineTest() override {
        // The pill reports its size on a later turn of the loop: let that run
        // while the geometry it writes to still exists.
        loop.runUntilIdle();
        Alert::resetForTesting();
        KeyInputManager::shared().resetForTesting();
        platform::desktop::EventPosting::resetForTesting();
    }
    void settleWrites() {
        loop.advance(3s);
        loop.runUntilIdle();
    }
    void doubleClickIndicator() {
        host.update();
        host.click(kFixAllIndicator, 2);
    }
    std::u16string text(std::string_view name) const { return simulated.text(node(name)); }

    test_support::ScopedTracker tracker;
    WidgetGeometryState geometry;
    WidgetState state;
    ui::ViewHost host{[this] { return WidgetView(geometry, state, MailSmartReplyController::shared()).body(); },
                      {96, 24}};
};

TEST_F(WidgetFixAllEngineTest, TheIndicatorCountsTheMistakesAndAConfirmedFixAllWritesTheirFixes) {
    host.update();
    ASSERT_EQ(host.find("CheckingIndicator")->label, "2 errors");
    EXPECT_FALSE(host.find("CheckingIndicator")->isHidden);

    Alert::scriptAnswer(Alert::Answer::button(0));
    doubleClickIndicator();
    ASSERT_EQ(Alert::history().size(), 1u);
    EXPECT_EQ(Alert::history()[0].messageText, "Apply 2 corrections?");
    loop.advance(900ms);
    EXPECT_EQ(text("editor"), kSentence) << "the fixes wait for the field to have the focus again";
    settleWrites();
    EXPECT_EQ(text("editor"), u"This is a test of the checker.");
    host.update();
    EXPECT_EQ(host.find("CheckingIndicator")->label, "icon_logo");
}

TEST_F(WidgetFixAllEngineTest, MovingTheFocusDuringTheWaitWritesNothing) {
    Alert::scriptAnswer(Alert::Answer::button(0));
    doubleClickIndicator();
    loop.advance(500ms);
    simulated.focus(node("other"));
    settleWrites();
    EXPECT_EQ(text("editor"), kSentence);
    EXPECT_EQ(text("other"), u"") << "nothing typed into the field that has the focus now";
    EXPECT_TRUE(logs.contains("the focus moved away during the wait"));
}

TEST_F(WidgetFixAllEngineTest, MovingTheFocusWhileTheAlertIsOpenWritesNothingAnywhere) {
    // The alert's modal loop runs on: the monitor sees the focus move before
    // the user answers, to a field that holds the same mistakes.
    simulated.setValue(node("other"), kSentence);
    Alert::setResponder([this](const Alert&) {
        simulated.focus(node("other"));
        loop.advance(100ms);
        return Alert::Answer::button(0);
    });
    doubleClickIndicator();
    ASSERT_EQ(Alert::history().size(), 1u);
    settleWrites();
    EXPECT_EQ(text("editor"), kSentence);
    EXPECT_EQ(text("other"), kSentence) << "nothing written into the field that has the focus now";
    EXPECT_TRUE(logs.contains("the focus moved away while the alert was open, no fixes applied"));
    EXPECT_TRUE(platform::desktop::EventPosting::posted().empty());
}

}  // namespace
}  // namespace Scribora::testing
