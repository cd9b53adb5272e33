/*
 * Draws the cursor at the selection's end: a line beside the last character, a round head below it
 * and, when open, the expanded content. AICursorView() turns the stored frame into an anchor point
 * on its own screen, and cursorStack() builds the layers centred there and sends hover and tap to
 * the active provider. Position changes arrive through the cursor's publisher and provider changes
 * through the content state's, so the view observes both.
 */
#include "Scribora/selection-tools/AICursorView.hpp"

#include "Scribora/selection-tools/AICursor.hpp"
#include "Scribora/selection-tools/AICursorContentState.hpp"
#include "Scribora/selection-tools/AICursorPositionState.hpp"
#include "Scribora/selection-tools/UseAICursorContentView.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Transition.hpp"
#include "screen-overlay/OverlayEnvironment.hpp"

#include <limits>

namespace Scribora {

namespace ui = platform::ui;

namespace {

// Used as the head's full width and height, so the circle is 8 across and 4 from centre to edge.
constexpr double kRadius = 8;
constexpr double kStrokeWidth = 1;
// The head hangs this far below the character's bottom edge (half its diameter).
constexpr double kHeadDrop = 4;
constexpr double kExpandSeconds = 0.24;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Placement {
    double lineHeight = 0;
    ui::Point anchor;
};

// The anchor is the head's centre: a character ending at x 214, with top 100 and height 20, gives
// (214, 124). With no frame everything is zero, and the caller hides the view.
Placement placement(AICursor& state, const ScreenOverlay::ScreenInfo& screen) {
    const auto& frame = state.position().selectionLastCharacterFrame();
    if (!frame) return {};
    const ui::Rect rect = frame->converted(screen.coordinateSystemTopDown).rect();
    return {rect.height, {rect.maxX(), rect.midY() + rect.height / 2 + kHeadDrop}};
}

ui::View cursorStack(AICursor& state, double lineHeight, bool isVisible) {
    // The handlers below capture this shared pointer by value, so the provider they call stays
    // alive as long as they do, even if another choice is made meanwhile.
    const auto provider = state.content().activeProvider();
    const bool providerVisible = provider && provider->isVisible();
    ui::View compact =
        CompactCursorView(lineHeight, kRadius, kStrokeWidth, isVisible)
            .frame(kRadius, lineHeight + kRadius / 2)
            .opacity(providerVisible ? 1 : 0)
            .allowsHitTesting(providerVisible)
            .accessibilityHidden(!providerVisible)
            .accessibilityIdentifier("AICursor")
            .onHover([provider](bool inside) {
                if (provider) provider->setHovered(inside);
            })
            .onTapGesture([provider] {
                if (provider) provider->triggerToolbox();
            });
    // Stays empty while closed; the anchor point is still built, then with nothing on it.
    ui::ViewList expanded;
    if (provider && provider->isExpanded() && providerVisible) {
        expanded.push_back(UseAICursorContentView(state).fixedSize().transition(
            ui::Transition::opacity().combined(ui::Transition::scale(0.01, ui::UnitPoint::topLeading()))));
    }
    // A point at the head's centre carries the expanded content by its top-left corner.
    ui::View anchor = ui::View(ui::ShapeStyle(ui::Color::clear())).frame(0, 0).overlay(ui::ZStack(ui::Alignment::topLeading(), std::move(expanded)),
                                                         ui::Alignment::topLeading());
    return ui::ZStack({ScreenOverlay::reportsFrameToOverlay(compact, providerVisible && isVisible), anchor});
}

}  // namespace

ui::View CompactCursorView(double lineHeight, double radius, double strokeWidth, bool isInteractive) {
    const ui::ShapeStyle brand(ui::Color::asset("color-brand-default"));
    // Lifts the line from the shared centre until it ends at the head's top. With radius 8 and
    // line height 20 the offset is -14, so the line spans -24 to -4 and the head -4 to 4; around
    // an anchor at y 124 that is 100 to 120, the character's own height.
    ui::View line = ui::Stroke(ui::Shape::rectangle(), brand, ui::StrokeStyle{strokeWidth})
                        .frame(strokeWidth, lineHeight)
                        .offset(0, -(radius + lineHeight) / 2);
    // Content and clip shape are both the circle, so the corners of its square frame are not part
    // of the head.
    ui::View head = ui::ShapeView(ui::Shape::circle(), ui::ShapeStyle(ui::Color::asset("color-bgnd-default")), brand,
                                  ui::StrokeStyle{strokeWidth})
                        .frame(radius, radius)
                        .contentShape(ui::Shape::circle())
                        .clipShape(ui::Shape::circle());
    return ui::ZStack({line, ScreenOverlay::reportsFrameToOverlay(head, isInteractive)});
}

// Captures `state` by reference, so the cursor must outlive the view. Position and provider are
// read inside the environment closure, giving each evaluation current values and its own screen.
ui::View AICursorView(AICursor& state) {
    return ui::ReadEnvironment([&state](const ui::EnvironmentValues& environment) {
               const auto& screen = environment.get(ScreenOverlay::overlayScreenKey);
               const Placement place = placement(state, screen);
               const auto provider = state.content().activeProvider();
               // Needs a known position as well as a visible provider; either one missing makes
               // the whole view transparent, closed to the mouse and hidden from accessibility.
               const bool isVisible =
                   state.position().selectionLastCharacterFrame() && provider && provider->isVisible();
               const bool isExpanded = provider && provider->isExpanded();
               // For a line height of 20 this is 24, so an anchor at (214, 124) puts the top-left
               // corner at (210, 112).
               const double height = place.lineHeight + kRadius / 2;
               // The stack's centre at the anchor point of the screen.
               return cursorStack(state, place.lineHeight, isVisible)
                   .frame(kRadius, height)
                   .offset(place.anchor.x - kRadius / 2, place.anchor.y - height / 2)
                   .frame(ui::FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity,
                                           .alignment = ui::Alignment::topLeading()})
                   .opacity(isVisible ? 1 : 0)
                   .allowsHitTesting(isVisible)
                   .accessibilityHidden(!isVisible)
                   .animation(ui::Animation::easeOut(kExpandSeconds), isExpanded);
           })
        .observe(state)
        // A provider taking over announces itself on the content state only.
        .observe(state.content());
}

}  // namespace Scribora
