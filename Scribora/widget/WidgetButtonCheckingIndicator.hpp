#pragma once

// The trailing element of the floating widget: a 24 pt button showing the
// checking state of the focused field (a turning ring while a check runs,
// the number of corrections, a dot when there are more than the number
// shows, grey when checking is unavailable). A click and a double click run
// the widget's actions; a disabled indicator ignores both.

#include "Scribora/widget/CheckingIndicatorViewModel.hpp"
#include "Scribora/widget/WidgetRounding.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>

namespace Scribora {

struct WidgetButtonCheckingIndicator {
    WidgetRounding rounding = WidgetRounding::trailing;
    std::function<void()> action;
    std::function<void()> doubleClickAction;  // optional
    // Where the view model comes from when the view first appears; the
    // shared checker's by default (previews hand in one they set).
    std::function<std::shared_ptr<CheckingIndicatorViewModel>()> makeModel = CheckingIndicatorViewModel::create;

    static constexpr double kSide = 24;
    static constexpr double kCornerRadius = 12;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }

    // The drawing of one state, without the model (tests and previews).
    static platform::ui::View content(const CheckingIndicatorViewModel::CheckIndicatorState& state, WidgetRounding rounding,
                                      bool isEnabled, std::function<void()> action,
                                      std::function<void()> doubleClickAction);
};

// The ring's angle in degrees `secondsSinceReferenceDate` into the clock: one
// turn every 0.6 s.
double checkingRingAngle(double secondsSinceReferenceDate);

}  // namespace Scribora
