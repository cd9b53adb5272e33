/*
 * Builds the floating pill and connects its buttons to the view's actions. The body reads the
 * colour scheme, then keeps a local hover flag that decides which buttons are in the row, while
 * the mail controller decides between smart reply and toolbox. The pill's measured size is written
 * back to the shared geometry state, which the body also observes, so layout and state feed each
 * other and the write has to be guarded.
 */
#include "Scribora/widget/WidgetView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/widget/WidgetButton.hpp"
#include "Scribora/widget/WidgetButtonCheckingIndicator.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/ui/GeometryReader.hpp"

namespace Scribora {
namespace {

namespace ui = platform::ui;

// Used for the hover growth and for animated snapping, so both motions have the same feel.
const ui::Animation kSpring = ui::Animation::spring(0.24, 0.7, 0);

}  // namespace

// The three objects are kept by reference and must outlive the view and every copy its closures
// hold.
WidgetView::WidgetView(WidgetGeometryState& widgetGeometry, WidgetState& widgetState,
                       MailSmartReplyController& mailSmartReplyController)
    : log(appLogger("FloatingWidgetView")),
      widgetGeometry(widgetGeometry),
      widgetState(widgetState),
      mailSmartReplyController(mailSmartReplyController) {}

ui::View WidgetView::body() const {
    // The closures below run after this call has returned, so they hold a copy of the view instead
    // of a pointer to it. The copy's references still lead to the same shared objects.
    const WidgetView view = *this;
    return ui::ReadEnvironment([view](const ui::EnvironmentValues& environment) {
               const bool dark = environment.colorScheme == ui::ColorScheme::dark;
               // The framework keeps the hover flag between rebuilds; it starts as false, so the
               // pill first appears collapsed.
               return ui::WithState<bool>(false, [view, dark](ui::Binding<bool> isHovered) {
                   const bool hovered = isHovered.get();
                   const bool smartReplyActive = view.mailSmartReplyController.featureAvailability.get() ==
                                                 MailSmartReplyController::FeatureAvailability::active;
                   // The order of insertion is the order from the leading to the trailing end, and
                   // the rounding of each element must match its place.
                   ui::ViewList elements;
                   if (hovered) {
                       elements.push_back(WidgetButton(Rounding::leading, WidgetButton::Icon{"icon_settings"},
                                                       [view] { view.openSettings(); })
                                              .body()
                                              .clipShape(roundedCorners(Rounding::leading, 12).shape())
                                              .accessibilityIdentifier("WidgetSettingsButton"));
                       elements.push_back(WidgetButton(Rounding::none, WidgetButton::Icon{"icon_quit"},
                                                       [view] { view.disableForFocusedApp(); })
                                              .body()
                                              .accessibilityIdentifier("WidgetDisableButton"));
                   }
                   // Just one element may have the rounded leading end: the settings button while
                   // hovered, otherwise the smart reply or toolbox button.
                   const Rounding first = hovered ? Rounding::none : Rounding::leading;
                   if (smartReplyActive) {
                       PlayerView video{dark ? "mail_reply_icon_dark" : "mail_reply_icon_light", "mov"};
                       elements.push_back(WidgetButton(first, video, [view] { view.openSmartReply(); })
                                              .body()
                                              .accessibilityLabel(Strings::mail_reply_icon())
                                              .onAppear([view] { view.trackSmartReplyShown(); })
                                              .accessibilityIdentifier("WidgetSmartReplyButton"));
                   } else {
                       // Without paraphrasing the button is disabled but stays in the row, so the
                       // pill keeps its width.
                       elements.push_back(WidgetButton(first, WidgetButton::Icon{"icon_paraphraser_button"},
                                                       [view] { view.openToolbox(); })
                                              .body()
                                              .disabled(!view.widgetState.isParaphrasingAvailable.get())
                                              .accessibilityIdentifier("WidgetToolboxButton"));
                   }
                   elements.push_back(WidgetButtonCheckingIndicator{
                       Rounding::trailing, [view] { view.toggleEditorAssistant(); }, [view] { view.fixAll(); }});

                   WidgetGeometryState* geometry = &view.widgetGeometry;
                   // As a background, the reader receives the size the pill has already taken and
                   // can measure it without affecting its layout.
                   ui::View background = ui::GeometryReader([geometry, hovered](const ui::GeometryProxy& proxy) {
                       const ui::Size measured = proxy.size;
                       // The write is posted so that the observed geometry does not change while
                       // the view is still being built. The geometry object must still exist when
                       // the posted call runs.
                       platform::runtime::Executor::main().post([geometry, measured] {
                           // The comparison ends the cycle: a write redraws the view, which
                           // measures again, finds the same size and writes nothing.
                           if (geometry->widgetSize.get() != measured) geometry->widgetSize = measured;
                       });
                       return ui::Fill(ui::Shape::roundedRectangle(12, ui::RoundedCornerStyle::continuous),
                                       ui::Color::asset("color-bgnd-default"))
                           .frame(hovered ? kExpandedWidth : kCollapsedWidth, std::nullopt)
                           .shadow(ui::Color::black().opacity(0.2), 4);
                   });
                   ui::View pill = ui::HStack(ui::VerticalAlignment::center, 0, std::move(elements))
                                       .background(background)
                                       .onHover([isHovered](bool inside) {
                                           ui::withAnimation(kSpring, [&] { isHovered.set(inside); });
                                       })
                                       .accessibilityIdentifier("WidgetPill");

                   // The row stays 96 points wide in both states: a 48-point spacer plus the
                   // 48-point pill at rest, or the 96-point pill alone under the pointer. Without
                   // the spacer the pill would not keep its trailing edge in place while growing.
                   ui::ViewList row;
                   // At rest the spacer keeps the pill at the trailing end of the area it grows into.
                   if (!hovered) row.push_back(ui::View(ui::Color::clear()).frame(kCollapsedWidth, 1));
                   row.push_back(pill);
                   return ui::HStack(ui::VerticalAlignment::center, 0, std::move(row))
                       .frame(ui::FrameOptions{.minWidth = kExpandedWidth});
               });
           })
        .animation(kSpring, widgetState.animateSnapping.get())
        .observe(widgetGeometry)
        .observe(widgetState)
        .observe(mailSmartReplyController);
}

}  // namespace Scribora
