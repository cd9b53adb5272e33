/*
 * Builds the popover card that leads to the editor, in one of two forms picked by the
 * accessibility permission: with it the card offers to open the editor with the focused text,
 * without it to open a new one. The body observes the monitor that holds the permission, so that
 * the form can follow a change. Clicks do not do their work in the handler itself: each spawns a
 * task on the main executor, and the tasks of the two buttons close the popover before they turn
 * to the shared editor controller.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/settings-window/ShortcutNames.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "platform/appkit/Workspace.hpp"

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;
using platform::services::KeyboardShortcuts;

namespace {

// The spacers on both sides let the button fill the width it is offered with the title in the
// middle, while fixedSize keeps the title at its own width.
ui::View wideButton(const std::string& title, std::function<void()> action, const std::string& identifier) {
    return ui::Button(ui::HStack({ui::Spacer(), ui::Text(title).fixedSize(), ui::Spacer()}), std::move(action))
        .buttonStyle(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, false})
        .accessibilityIdentifier(identifier);
}

}  // namespace

ui::AttributedText MBEditorCardView::description() const {
    const auto shortcut = KeyboardShortcuts::getShortcut(ShortcutNames::openInEditor());
    // No shortcut and a shortcut without a text both end as none here, so either one leads to the
    // description that names no shortcut.
    const auto shortcutText = shortcut ? shortcut->description() : std::nullopt;
    // The shortcut's text goes in as it is, whatever symbols it holds.
    const std::string text = shortcutText
                                 ? replacingPlaceholder(Strings::MenuBarPopoverSectionEditorDescription(), *shortcutText)
                                 : Strings::MenuBarPopoverSectionEditorNoShortcutDescription();
    // The added space parts the description from the call to action: "abc" and "def" read "abc
    // def". Only the second run gets a colour of its own, which sets it apart from the colour the
    // row gives the text.
    ui::AttributedText described(text + " ");
    described.append(ui::TextRun{.text = Strings::MenuBarPopoverSectionEditorCta(),
                                 .color = ui::Color::asset("color-brand-default")});
    return described;
}

void MBEditorCardView::openEditorWithFocusedText() const {
    // The task captures a copy of the callback and not `this`, so it can run after the card that
    // started it is gone.
    const auto close = closeMenubarPopover;
    (void)runtime::spawn(runtime::Executor::main(), [close]() -> runtime::Task<void> {
        // An empty std::function throws when called, so a card made without a callback skips this
        // step.
        if (close) close();
        EditorController::shared().executeEditorShortcut(TrackerEventContext::menu_bar);
        co_return;
    });
}

void MBEditorCardView::openNewEditor() const {
    const auto close = closeMenubarPopover;
    (void)runtime::spawn(runtime::Executor::main(), [close]() -> runtime::Task<void> {
        if (close) close();
        EditorController::shared().openEditor(std::nullopt, false, std::nullopt);
        const auto frontmost = platform::appkit::Workspace::shared().frontmostApplication();
        // Without a frontmost application, or with one that has no bundle identifier, the event
        // goes out with none.
        const auto bundleID = frontmost ? frontmost->bundleIdentifier() : std::nullopt;
        Tracker::shared().trackEvent(TrackerEvent::opened_editor, TrackerEventContext::menu_bar, false,
                                     TrackerEventType::user, bundleID);
        co_return;
    });
}

ui::View MBEditorCardView::body() const {
    // The button closures keep this copy, since they can run long after body() has returned. The
    // copy still refers to the same monitor and settings controller, so those two must outlive the
    // view.
    const MBEditorCardView card = *this;
    const ui::Color subtle = ui::Color::asset("color-text-subtle");
    if (axMonitor.axPermissions.get()) {
        SettingsController* settings = &settingsController;
        // The rectangular content shape makes the whole row answer the tap, the empty part under
        // the spacer included. The tap opens the general tab of the settings and leaves the
        // popover callback alone.
        const ui::View describing =
            ui::HStack({ui::Text(description()).layoutPriority(1).accessibilityIdentifier("MBEditorCardDescription"), ui::Spacer()})
                .font(AppFont::openSansRegular14())
                .foregroundColor(subtle)
                .contentShape(ui::Shape::rectangle())
                .onTapGesture([settings] {
                    (void)runtime::spawn(runtime::Executor::main(), [settings]() -> runtime::Task<void> {
                        auto showing = settings->showSettings(SettingsTab::general);
                        co_await showing;
                    });
                })
                .accessibilityIdentifier("MBEditorCardDescriptionRow");
        return ui::VStack(ui::HorizontalAlignment::leading, 8,
                          {menuBarSectionTitle(Strings::MenuBarPopoverSectionEditorHeadline()),
                           MenuBarCardBackgroundModifier{std::nullopt, 12, 12}.apply(ui::VStack(
                               ui::HorizontalAlignment::center, std::nullopt,
                               {describing, wideButton(Strings::MenuBarPopoverSectionOpenEditorButton(),
                                                       [card] { card.openEditorWithFocusedText(); },
                                                       "MBEditorCardOpenEditorButton")}))})
            .observe(axMonitor)
            .accessibilityIdentifier("MBEditorCardView");
    }
    return ui::VStack(
               ui::HorizontalAlignment::leading, std::nullopt,
               {ui::Text(Strings::MenuBarPopoverSectionEditorHeadline())
                    .font(AppFont::openSansSemiBold16())
                    .foregroundColor(ui::Color::asset("color-text-default")),
                MenuBarCardBackgroundModifier{std::nullopt, 12, 12}.apply(ui::VStack(
                    ui::HorizontalAlignment::center, std::nullopt,
                    {ui::HStack({ui::Text(Strings::MenuBarPopoverSectionNewEditorDescription()).layoutPriority(1), ui::Spacer()})
                         .font(AppFont::openSansRegular16())
                         .foregroundColor(subtle)
                         .accessibilityIdentifier("MBEditorCardNewEditorDescription"),
                     wideButton(Strings::MenuBarPopoverSectionOpenNewEditorButton(), [card] { card.openNewEditor(); },
                                "MBEditorCardNewEditorButton")}))})
        .observe(axMonitor)
        .accessibilityIdentifier("MBEditorCardView");
}

}  // namespace Scribora
