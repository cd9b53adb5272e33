/*
 * Draws the checking indicator as a stack of a coloured shape, a turning ring, the logo and a
 * count, with a dot laid over the stack. `body()` reads the environment and the view model and
 * passes plain values to the static `content()`, which depends on nothing else. The layers stay in
 * the stack and are shown or hidden by opacity, so a change of state fades between them. The
 * ring's position comes from the clock, not from a stored angle.
 */
#include "Scribora/widget/WidgetButtonCheckingIndicator.hpp"

#include "platform/ui/TimelineView.hpp"

#include <cmath>
#include <string>

namespace Scribora {
namespace {

namespace ui = platform::ui;
using Style = CheckingIndicatorViewModel::IndicationStyle;
using State = CheckingIndicatorViewModel::CheckIndicatorState;

constexpr double kRingPeriod = 0.6;
// About 30 frames a second, which makes some 18 frames a turn and 20 degrees a frame.
constexpr double kFrameInterval = 0.0333;
// Twice the visible width: half of the stroke lies outside the outline and is clipped away,
// leaving 2 pt.
constexpr double kRingWidth = 4;

const ui::Animation kStateChange = ui::Animation::easeInOut(0.12);
const ui::Animation kDotChange = ui::Animation::easeInOut(0.4);

ui::Shape indicatorShape(WidgetRounding rounding) {
    // The fill, the ring and the ring's clip share this one shape, so their edges coincide
    // whichever side is rounded.
    return roundedCorners(rounding, WidgetButtonCheckingIndicator::kCornerRadius).shape();
}

// Visible: opaque and taking clicks; hidden: transparent, which also takes
// it out of hit testing and accessibility.
ui::View shown(ui::View view, bool isVisible) { return view.opacity(isVisible ? 1 : 0); }

// The light ring turning while a check runs.
struct ProgressIndicatorView {
    // Also stops the timeline: `content()` passes the opposite of `isChecking`, so a hidden ring
    // asks for no frames.
    bool isPaused = true;
    ui::Color color;  // the indicator's colour; the ring is white whatever it is
    WidgetRounding rounding = WidgetRounding::trailing;

    static const std::vector<ui::GradientStop>& stops() {
        // Built once and reused, because the ring is drawn anew for each frame. The opacity climbs
        // slowly to 0.10 at 0.6 of the circle and then quickly to 0.5, which gives a faint tail
        // and a bright head.
        static const std::vector<ui::GradientStop> made{
            {ui::Color::whiteColor().opacity(0.05), 0},
            {ui::Color::whiteColor().opacity(0.09), 0.3},
            {ui::Color::whiteColor().opacity(0.10), 0.6},
            {ui::Color::whiteColor().opacity(0.5), 1.0},
        };
        return made;
    }

    ui::View body() const {
        // Copied so that the timeline's closure does not depend on this short-lived struct.
        const WidgetRounding corners = rounding;
        return ui::TimelineView(ui::TimelineSchedule::animation(kFrameInterval, isPaused),
                                [corners](const ui::TimelineContext& context) {
                                    // Computed from the frame's date, so a late or dropped frame
                                    // makes the ring jump ahead rather than slow down, and drawing
                                    // the view again does not restart the turn.
                                    const double angle =
                                        checkingRingAngle(ui::timeIntervalSinceReferenceDate(context.date));
                                    // Both ends move by the same angle, so the gradient covers the
                                    // full circle in each frame and only its seam, where 0.5 meets
                                    // 0.05, goes round.
                                    ui::AngularGradient gradient{stops(), ui::UnitPoint::center(),
                                                                 ui::Angle::degrees(angle),
                                                                 ui::Angle::degrees(angle + 360)};
                                    ui::StrokeStyle stroke{.lineWidth = kRingWidth,
                                                           .lineCap = ui::LineCap::round,
                                                           .lineJoin = ui::LineJoin::round,
                                                           .miterLimit = 10};
                                    // Stroked on the outline and clipped to it: only its inner half shows.
                                    return ui::Stroke(indicatorShape(corners), ui::ShapeStyle(gradient), stroke)
                                        .frame(WidgetButtonCheckingIndicator::kSide, WidgetButtonCheckingIndicator::kSide)
                                        .clipShape(indicatorShape(corners))
                                        .accessibilityIdentifier("CheckingIndicatorRing");
                                });
    }
};

ui::View countLabel(std::int64_t count) {
    // Three digits are replaced by one larger sign; 99 is the highest number written out.
    if (count >= 100)
        return ui::Text("∞")
            .font(ui::Font::custom("OpenSans-Regular", 16))
            .foregroundColor(ui::Color::asset("color-static-light"));
    // The label remains in the stack when there is nothing to count, so it gets a blank instead of
    // a 0 that would be seen while it fades out. Digits of equal width keep the number from
    // shifting as it changes.
    return ui::Text(count < 1 ? std::string(" ") : std::to_string(count))
        .font(ui::Font::custom("OpenSans-SemiBold", 12).monospacedDigit())
        .foregroundColor(ui::Color::asset("color-static-light"));
}

ui::View moreCorrectionsDot(bool hasMoreCorrections) {
    // The white circle is 2 pt wider than the coloured one, which leaves a rim of 1 pt that sets
    // the dot off from the button.
    ui::View dot = ui::ZStack({
        ui::Fill(ui::Shape::circle(), ui::Color::whiteColor()).frame(10, 10),
        ui::Fill(ui::Shape::circle(), ui::Color::asset("color-accent4-default")).frame(8, 8),
    });
    // The dot grows and shrinks as well as fading. Its two offsets add up to (9, -10), which
    // places it near a corner of the 24 pt square.
    return shown(dot.scaleEffect(hasMoreCorrections ? 1 : 0).animation(kDotChange, hasMoreCorrections).offset(1, -2),
                 hasMoreCorrections)
        .offset(8, -8)
        .accessibilityIdentifier("CheckingIndicatorMoreCorrections");
}

}  // namespace

double checkingRingAngle(double secondsSinceReferenceDate) {
    // The remainder within one period gives the part of the turn: at 1.5 s it is 0.3, half of 0.6,
    // so the angle is 180.
    double phase = std::fmod(secondsSinceReferenceDate, kRingPeriod);
    // `std::fmod` keeps the sign of its first argument, so a time before the reference date gives
    // a negative phase. For -0.15 s the phase becomes 0.45 and the angle 270, keeping the result
    // within one turn and the direction the same.
    if (phase < 0) phase += kRingPeriod;
    return phase / kRingPeriod * 360;
}

ui::View WidgetButtonCheckingIndicator::content(const State& state, WidgetRounding rounding, bool isEnabled,
                                                std::function<void()> action, std::function<void()> doubleClickAction) {
    // Affects the looks only, fading the logo and taking the colour out; whether clicks count
    // depends on `isEnabled` alone.
    const bool disabled = state.style == Style::disabled;
    const ui::Color color = ui::Color::asset(CheckingIndicatorViewModel::colorName(state.style));
    const ui::Shape shape = indicatorShape(rounding);
    // Animated on the style, so the colour blends when, say, grammar gives way to recommendations.
    ui::View fill = ui::Fill(shape, color).animation(kStateChange, state.style);

    ui::View logo = ui::Image("icon_widget_logo")
                        .renderingMode(ui::ImageRenderingMode::templated)
                        .resizable()
                        .scaledToFit()
                        .frame(16, 16)
                        .foregroundColor(ui::Color::asset("color-static-darker"))
                        .opacity(disabled ? 0.5 : 1)
                        .padding(ui::Edges::trailing, 2);

    // The tests for the logo and the count are exact opposites, below 1 and from 1 up, so one of
    // the two is visible in any state; the ring is independent and can lie under either. The
    // overlay comes before the greyscale, so the dot would lose its colour too, and after the
    // frame, so it does not affect the button's size.
    ui::View stack =
        ui::ZStack({
            fill,
            shown(ProgressIndicatorView{!state.isChecking, color, rounding}.body(), state.isChecking)
                .animation(kStateChange, state.isChecking),
            shown(logo, state.correctionsCount < 1).animation(kStateChange, state.correctionsCount < 1),
            shown(countLabel(state.correctionsCount), state.correctionsCount >= 1)
                .animation(kStateChange, state.correctionsCount >= 1),
        })
            .frame(kSide, kSide)
            .background(ui::Fill(shape, color))
            .overlay(moreCorrectionsDot(state.hasMoreCorrections))
            .grayscale(disabled ? 1 : 0)
            .contentShape(ui::Shape::rectangle());

    // The double click wins over the single one: the platform counts the clicks.
    if (doubleClickAction)
        stack = stack.onTapGesture(2, [isEnabled, doubleClickAction] {
            // The closure needs no test for an empty action, as the gesture is added only when
            // there is one.
            if (isEnabled) doubleClickAction();
        });
    return stack
        .onTapGesture([isEnabled, action] {
            // The single action is attached in any case, so it is tested for being empty when the
            // click comes.
            if (isEnabled && action) action();
        })
        .accessibilityLabel(CheckingIndicatorViewModel::accessibilityLabel(state))
        .accessibilityIdentifier("CheckingIndicator");
}

ui::View WidgetButtonCheckingIndicator::body() const {
    // The closures outlive this call, and naming a member inside them would capture `this`, so the
    // members are copied to locals first. `content` is static and needs no object.
    const WidgetRounding corners = rounding;
    auto click = action;
    auto doubleClick = doubleClickAction;
    return ui::ReadEnvironment([=, make = makeModel](const ui::EnvironmentValues& environment) {
        const bool isEnabled = environment.isEnabled;
        return ui::WithStateObject<CheckingIndicatorViewModel>(make, [=](CheckingIndicatorViewModel& model) {
            // Reading `uiState` inside this closure ties the drawing to the model: a newly
            // published state draws the indicator again, with the same model.
            return content(model.uiState.get(), corners, isEnabled, click, doubleClick);
        });
    });
}

}  // namespace Scribora
