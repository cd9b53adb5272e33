#pragma once

// The widget controller on its own monitors: a user event monitor, an
// accessibility monitor and user event handler over the simulated desktop,
// the shared checker (reset after each test), a mail smart-reply controller
// and a selection helper, with the widget's own state, geometry and
// snapping.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/widget/WidgetController.hpp"
#include "Scribora/widget/tests/WidgetTestSupport.hpp"

namespace Scribora::testing {

class WidgetControllerTest : public WidgetTest {
protected:
    ~WidgetControllerTest() override {
        auto& checker = Checker::shared();
        checker.checkingPauseState = CheckingPauseState::notPaused();
        checker.status = CheckerStatus::blocked();
        checker.sentenceRanges.set({});
        checker.language = std::nullopt;
        checker.parsedTree.reset();
        loop.runUntilIdle();
    }

    // A focus on a supported field of `bundleID`, without an element.
    static AXMonitor::Focus supportedFocus(const std::string& bundleID = "com.example.Editor") {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        focus.id = "field";
        focus.supportsChecking = true;
        focus.role = "AXTextArea";
        return focus;
    }

    UserEventMonitor events;
    AXMonitor accessibility{events};
    UserEventHandler handler{accessibility};
    Checker& checker = Checker::shared();
    MailSmartReplyController mailSmartReply;
    UserSelectionHelper selection{checker, accessibility};
    WidgetController controller{{accessibility, handler, checker, mailSmartReply, selection}, state, geometry,
                                makeSnapping()};
    WidgetWindow& window = controller.widgetWindow();
};

}  // namespace Scribora::testing
