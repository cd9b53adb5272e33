/*
 * Builds the hint window's view tree and runs its two click handlers. The body copies the hint's
 * icon, texts and line offset into the view it returns, while the handlers keep pointers to the
 * hint and the focus monitor and read them at the moment of the click. Both objects must therefore
 * outlive the view; the small struct that built it need not. A click reports its analytics event
 * first and runs the hint's action second, because the action may change the hint or the focus
 * that the event describes.
 */
#include "Scribora/menu-bar/MenuBarHintView.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/Line.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

constexpr double kLineHeight = 30;
constexpr double kIconWidth = 36;
constexpr double kTextMinHeight = 36;

ui::Shape bubbleShape() { return ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous); }

// The leading padding moves the line sideways, so that it can meet the status item while the
// bubble stays put. With an offset of 150 the padding is 150 + 20 = 170, which leaves 110 of the
// window's 280 points to its right. The second shadow is applied over the first and strengthens
// the thin edge.
ui::View pointerLine(double lineOffsetX) {
    const ui::Color shadow = ColorResource::colorTextDefault().color();
    return ui::Stroke(Line{}.shape(), ColorResource::mxBlueNight().color(), ui::StrokeStyle{.lineWidth = 2.5, .dash = {6}})
        .shadow(shadow, 0.5)
        .shadow(shadow, 0.5)
        .frame(std::nullopt, kLineHeight)
        .accessibilityIdentifier("MenuBarHintLine")
        .padding(ui::Edges::leading, lineOffsetX + MenuBarHintView::kLineInset);
}

// Without an icon the product's logo stands in, so the row keeps its layout. Only the width is
// fixed, at 36; the height follows from the image's proportions.
ui::View hintIcon(const std::optional<platform::appkit::Image>& icon) {
    const ui::View image = icon ? icon->view() : ImageResource::scribora().image();
    return image.resizable()
        .scaledToFit()
        .frame(kIconWidth, std::nullopt)
        .clipShape(ui::Shape::roundedRectangle(4, ui::RoundedCornerStyle::continuous))
        .accessibilityIdentifier("MenuBarHintIcon");
}

// The minimum height equals the icon's width, so short texts take up at least as much height as a
// square icon. The fixed vertical size lets a long translation wrap and grow downwards instead of
// being cut off.
ui::View hintTexts(const std::string& title, const std::string& subtitle) {
    const ui::Color white = ui::Color::whiteColor();
    return ui::VStack(ui::HorizontalAlignment::leading, 2,
                      {
                          ui::Text(title).font(ui::Font::custom("OpenSans-SemiBold", 13)).foregroundColor(white),
                          ui::Text(subtitle).font(ui::Font::custom("OpenSans-Regular", 13)).foregroundColor(white.opacity(0.8)),
                      })
        .frame(ui::FrameOptions{.minHeight = kTextMinHeight})
        .fixedSize(false, true)
        .compositingGroup();
}

}  // namespace

// Without an action it returns before tracking, so a hint that cannot be clicked leaves no event.
// The application's identifier is copied before the action runs, since the action may move the
// focus; with nothing focused the event carries no application.
void MenuBarHintView::click(MenuBarHint& hint, const AXMonitor& axMonitor) {
    if (!hint.clickAction) return;
    const auto& focus = axMonitor.focus.get();
    const std::optional<std::string> appID = focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
    Tracker::shared().trackEvent(TrackerEvent::clicked_hint, TrackerEventContext::menu_bar_hint, false,
                                 TrackerEventType::user, appID);
    // The action may replace itself while it runs.
    const auto action = hint.clickAction;
    action();
}

void MenuBarHintView::close(MenuBarHint& hint) {
    if (!hint.closeAction) return;
    Tracker::shared().trackEvent(TrackerEvent::closed_hint, TrackerEventContext::menu_bar_hint, false,
                                 TrackerEventType::user, std::nullopt, std::nullopt,
                                 Tracker::Properties{{"tracking_id", hint.trackingId.get()}});
    // Copied for the same reason as in `click`: assigning a new close action during the call would
    // otherwise destroy the function that is still running.
    const auto action = hint.closeAction;
    action();
}

// The struct is often a temporary, as in the previews, so the closures below capture local
// pointers and values and never `this`.
ui::View MenuBarHintView::body() const {
    MenuBarHint* model = &hint;
    const AXMonitor* monitor = &axMonitor;
    const auto icon = hint.icon.get();
    const auto title = hint.title.get();
    const auto subtitle = hint.subtitle.get();
    const double lineOffsetX = hint.lineOffsetX.get();
    return ui::ReadEnvironment([=](const ui::EnvironmentValues& environment) {
               const bool dark = environment.colorScheme == ui::ColorScheme::dark;
               // The whole of it takes the tap, gaps included, and it gets
               // the room its texts need before the spacer does.
               const ui::View content = ui::HStack(ui::VerticalAlignment::top, std::nullopt,
                                                   {hintIcon(icon), hintTexts(title, subtitle)})
                                            .contentShape(ui::Shape::rectangle())
                                            .onTapGesture([model, monitor] { click(*model, *monitor); })
                                            .layoutPriority(1)
                                            .accessibilityIdentifier("MenuBarHintContent");
               // Nothing in the look follows the hover; it is kept for the
               // window's pointer handling.
               const ui::View closeButton = ui::WithState<bool>(false, [model](ui::Binding<bool> isCloseHover) {
                   return ui::Button(ui::SystemImage("xmark")
                                         .font(ui::Font::custom("OpenSans-Regular", 11))
                                         .foregroundColor(ui::Color::whiteColor())
                                         .padding(4),
                                     [model] { close(*model); })
                       .buttonStyle(ui::ButtonStyles::plain())
                       .onHover([isCloseHover](bool inside) { isCloseHover.set(inside); })
                       .accessibilityIdentifier("MenuBarHintClose");
               });
               // The order of the modifiers matters: padding comes before the background so that
               // the colour covers it, and the outline comes after the clip so that its outer half
               // is not cut away. The outline is 1 point at 0.3 opacity in dark appearance and
               // half a point at 0.2 in light.
               const ui::View bubble =
                   ui::HStack(ui::VerticalAlignment::top, std::nullopt, {content, ui::Spacer(), closeButton})
                       .padding(6)
                       .background(ColorResource::mxBlueNight().color())
                       .clipShape(bubbleShape())
                       // The outline only draws; clicks go through to the bubble.
                       .overlay(ui::Stroke(bubbleShape(), ui::Color::primary().opacity(dark ? 0.3 : 0.2),
                                           ui::StrokeStyle{.lineWidth = dark ? 1.0 : 0.5})
                                    .allowsHitTesting(false))
                       .accessibilityIdentifier("MenuBarHintBubble");
               // Zero spacing lets the line end right at the bubble's top edge.
               return ui::VStack(ui::HorizontalAlignment::leading, 0, {pointerLine(lineOffsetX), bubble})
                   .frame(kWidth, std::nullopt);
           })
        .observe(hint)
        .observe(axMonitor)
        .accessibilityIdentifier("MenuBarHintView");
}

}  // namespace Scribora
