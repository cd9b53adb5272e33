#pragma once

// The hint window's content: a dashed line hanging from the status item down
// to a navy speech bubble with the application's icon, the hint's two lines
// and a close button. A click on the bubble and a click on the close button
// run the hint's actions, each with its analytics event. The bubble's outline
// is stronger in dark appearance.

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarHint.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct MenuBarHintView {
    // The placement under the status item relies on both.
    static constexpr double kWidth = 280;
    static constexpr double kLineInset = 20;

    MenuBarHint& hint;
    AXMonitor& axMonitor;

    // The bubble's click: `clicked_hint` with the focused application, then
    // the hint's click action; nothing without an action.
    static void click(MenuBarHint& hint, const AXMonitor& axMonitor);
    // The close button: `closed_hint` with the tracking id, then the hint's
    // close action; nothing without an action.
    static void close(MenuBarHint& hint);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
