/*
 * Builds the popover's top row and wires its menu to the services behind it. The struct is usually
 * a temporary that is gone once its view exists, so the button actions capture pointers to the
 * shared controllers and a copy of the quit function, never the struct itself. That function sits
 * in one process-wide slot and is copied when a header is created, so a newly installed one
 * reaches only headers created afterwards. The hover state lives in the view tree, where it
 * switches the highlight behind the menu.
 */
#include "Scribora/menu-bar/MenuBarPopoverHeaderView.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/menu-bar/SystemLayout.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/Workspace.hpp"

#include <numbers>

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

namespace {

// A local static is built on the first call, so the slot is ready even if it is used while other
// globals are still being set up. It starts out empty. The reference lets the setter assign to it,
// and nothing here locks it.
MenuBarPopoverHeaderView::AppDelegate& installedAppDelegate() {
    static MenuBarPopoverHeaderView::AppDelegate delegate;
    return delegate;
}

void track(TrackerEvent event) {
    Tracker::shared().trackEvent(event, TrackerEventContext::menu_bar_popover, false, TrackerEventType::user);
}

// Template rendering ignores the image's own colours and paints its shape in the text colour, so
// one asset serves both appearances. `resizable` is what lets the callers' frames scale it.
ui::View templateImage(const std::string& asset) {
    return ui::Image(asset)
        .renderingMode(ui::ImageRenderingMode::templated)
        .resizable()
        .scaledToFit()
        .foregroundColor(ui::Color::asset("color-text-default"));
}

// The trailing padding makes this 36 wide and shifts the picture left. Drawn as its own layer,
// centred in the 50-point area, it spans 7 to 43, and the 20-point picture covers 7 to 27.
ui::View gear() { return templateImage("icon_settings").frame(20, 20).padding(ui::Edges::trailing, 16); }

}  // namespace

void MenuBarPopoverHeaderView::setAppDelegate(AppDelegate delegate) { installedAppDelegate() = std::move(delegate); }
MenuBarPopoverHeaderView::AppDelegate MenuBarPopoverHeaderView::currentAppDelegate() { return installedAppDelegate(); }

std::string MenuBarPopoverHeaderView::quitTitle() {
    return replacingPlaceholder(Strings::MenuBarPopoverQuit(), kProductName);
}

ui::View MenuBarPopoverHeaderView::body() const {
    auto* updates = &updateMonitor;
    auto* settings = &settingsController;
    const auto delegate = appDelegate;
    const bool checking = updateMonitor.isCheckingForUpdates.get();

    const ui::View logo = ui::HStack(ui::VerticalAlignment::center, 4, {templateImage("logo_full").frame(std::nullopt, 20)})
                              .padding(ui::Edges::horizontal, 8);
    // A full turn every 1.5 s, again and again, while a check runs; when it
    // ends the spinner stops where a turn starts instead of turning on unseen.
    const std::optional<ui::Animation> turning =
        checking ? std::optional(ui::Animation::linear(1.5).repeatForever(false)) : std::nullopt;
    // Made invisible rather than removed, so it keeps its 20 points and nothing in the row jumps
    // when a check starts or ends. While invisible it is hidden from assistive technology too. The
    // angle is in radians, so two pi is one full turn.
    const ui::View spinner = templateImage("icon_reload")
                                 .frame(20, 20)
                                 .rotationEffect(ui::Angle{checking ? 2 * std::numbers::pi : 0})
                                 .animation(turning, checking)
                                 .opacity(checking ? 1 : 0)
                                 .accessibilityHidden(!checking)
                                 .accessibilityIdentifier("MenuBarPopoverUpdateSpinner");

    ui::ViewList items = {
        ui::Button(Strings::MenuBarPopoverCheckForUpdates(),
                   [updates] {
                       updates->checkForUpdatesAndWaitForDownload();
                       track(TrackerEvent::clicked_check_updates);
                   })
            .accessibilityIdentifier("MenuBarPopUpCheckForUpdatesButton"),
        ui::Button(Strings::MenuBarPopoverSectionFeedbackButtonSendFeedback(),
                   [] {
                       const auto& url = AppConstants::feedbackFormURL();
                       // Without a form address nothing happens and nothing is tracked. The event
                       // is recorded only if the system accepted the address, so it counts forms
                       // that were opened, not clicks.
                       if (!url) return;
                       if (platform::appkit::Workspace::shared().open(*url)) track(TrackerEvent::opened_feedback_form);
                   })
            .accessibilityIdentifier("MenuBarPopUpFeedbackButton"),
        ui::Button(Strings::MenuBarPopoverOpenSettings(),
                   [settings] {
                       (void)runtime::spawn(runtime::Executor::main(), [settings]() -> runtime::Task<void> {
                           auto showing = settings->showSettings(SettingsTab::general);
                           co_await showing;
                       });
                       // Recorded without waiting for the settings window, which is shown by a
                       // separate task.
                       track(TrackerEvent::opened_settings);
                   })
            .accessibilityIdentifier("MenuBarPopUpSettingsButton"),
        ui::Divider(),
        ui::Button(quitTitle(),
                   [delegate] {
                       // Calling an empty `std::function` throws, hence the test.
                       if (delegate) delegate(TrackerEventContext::menu_bar_popover);
                   })
            .accessibilityIdentifier("MenuBarPopUpQuitButton"),
    };
    // Where menus do not draw their label, the label is an empty spacer and the gear becomes a
    // separate layer below. Exactly one gear is drawn in either case.
    const bool menuLabelled = menusShowTheirLabel();
    const ui::View menu = ui::Menu(menuLabelled ? gear() : ui::Spacer(), std::move(items))
                              .menuStyle(ui::MenuStyle::borderlessButton)
                              .controlSize(ui::ControlSize::large)
                              .frame(40, 30)
                              .contentShape(ui::Shape::rectangle())
                              .help(Strings::MenuBarPopoverMoreOptionsDropdownHint())
                              .accessibilityIdentifier("MenuBarPopUpDropdownButton");

    // The hover flag is kept by `WithState`, since a plain local would be lost when the body
    // returns. The closure copies the finished views and pointers, so it can run again after the
    // struct is gone.
    return ui::WithState<bool>(false, [=](ui::Binding<bool> isMoreOptionsHovered) {
        ui::ViewList layers;
        // Layers are stacked from back to front: highlight, gear if it is separate, then the menu.
        // The menu must come last so that it lies on top and receives the pointer and the clicks.
        if (isMoreOptionsHovered.get()) {
            layers.push_back(ui::Fill(ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous),
                                      ui::ShapeStyle(ui::Color::primary().opacity(0.1)))
                                 .accessibilityIdentifier("MenuBarPopoverMoreOptionsHighlight"));
        }
        if (!menuLabelled) layers.push_back(gear());
        layers.push_back(menu.onHover([isMoreOptionsHovered](bool inside) { isMoreOptionsHovered.set(inside); }));
        // The spacer pushes the spinner and the menu to the right edge. The highlight fills the
        // whole 50 by 30 area, a little wider than the 40-point menu.
        return ui::HStack(ui::VerticalAlignment::center, 4,
                          {logo, ui::Spacer(), spinner, ui::ZStack(layers).frame(50, 30)})
            .frame(std::nullopt, 32)
            .observe(*updates)
            .accessibilityIdentifier("MenuBarPopoverHeaderView");
    });
}

}  // namespace Scribora
