/*
 * Builds the card of one application: a switch for checking, a language picker and a sidebar
 * button, the last two only under conditions. The controls keep no state; their bindings read the
 * blocked list and the checker and write back through the card's own methods. Turning checking on
 * starts a check in a task, while turning it off clears the results directly. The card observes
 * the monitor and the checker, so their changes redraw it.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"
#include "Scribora/menu-bar/CheckingLanguageSelection.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/menu-bar/LanguagePickerView.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/menu-bar/PopoverRows.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "platform/runtime/Sleep.hpp"

#include <algorithm>
#include <chrono>

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;
using namespace std::chrono_literals;

namespace {

bool isBlockedInStore(const std::string& bundleID) {
    const auto blocked = SettingsStore::shared().blockedAppInfos();
    return std::any_of(blocked.begin(), blocked.end(), [&](const AppInfo& app) { return app.bundleID == bundleID; });
}

// Servers of the user's own have no sidebar.
bool offersSidebar() {
    // Both values are matched exactly; any other server type, an empty one included, gets the
    // button.
    const std::string serverType = SettingsStore::shared().serverType();
    return serverType != "local" && serverType != "other";
}

}  // namespace

std::string MBAppCardView::switchLabel() const {
    // The name goes in as it is: "$" and "\" in it are no replacement syntax.
    return replacingPlaceholder(Strings::MenuBarPopoverSectionActiveApplicationToggleChecking(), app.displayName());
}

// Only the blocked list decides, so an empty list means on. The enabled list, which setCheckingOn
// also writes, is not read here.
bool MBAppCardView::isCheckingOn() const {
    const auto& blocked = blockedApps->allBlocked.get();
    return std::none_of(blocked.begin(), blocked.end(), [&](const AppInfo& other) { return other.bundleID == app.bundleID; });
}

void MBAppCardView::setCheckingOn(bool on) const {
    Tracker::shared().trackEvent(TrackerEvent::toggled_app, TrackerEventContext::menu_bar_popover, false,
                                 TrackerEventType::user, app.bundleID, std::nullopt, Tracker::Properties{{"value", on}});
    // The two lists take opposite values: switching off stores enabled = false and blocked = true.
    // Both are written before the check is started, so it runs against the new choice.
    enabledApps->setEnabled(on, app);
    blockedApps->setBlocked(!on, app);
    if (on) {
        // The task takes a pointer and a copy of the identifier instead of the card, which may be
        // gone when it runs. The CheckerTasks object has to outlive the check.
        CheckerTasks* tasks = &checkerTasks;
        const std::string bundleID = app.bundleID;
        (void)runtime::spawn(runtime::Executor::main(), [tasks, bundleID]() -> runtime::Task<void> {
            auto checking = tasks->checkText(bundleID, true);
            co_await checking;
        });
    } else {
        // No check runs on this path to replace the old results, so the proposals are dropped and
        // the status is set by hand.
        checker.clearProposals();
        checker.status = CheckerStatus::appDisabled();
    }
}

SupportedLanguageVariant MBAppCardView::getSelectedLanguage() const { return selectedCheckingLanguage(checker, log); }

void MBAppCardView::changeLanguage(SupportedLanguageVariant language,
                                   std::optional<std::string> textFieldInstanceID) const {
    log.debug("🏁 %s to %s on TextField instance %s", "changeLanguage(to:textFieldInstanceID:)", language.displayName(),
              textFieldInstanceID.value_or("nil"));
    changeCheckingLanguage(language, std::move(textFieldInstanceID), axMonitor, checker, checkerTasks, log);
}

void MBAppCardView::openSidebar() const {
    // Copied out so that the task does not depend on the card, which may vanish with the popover
    // it closes. The callback may be empty, hence the test before the call.
    const auto close = closeMenubarPopover;
    (void)runtime::spawn(runtime::Executor::main(), [close]() -> runtime::Task<void> {
        if (close) close();
        // A cancelled wait leaves the sidebar closed: the popover already is.
        co_await runtime::sleep(500ms);
        // Reached half a second after the popover was told to close, so the two do not overlap in
        // one step.
        auto opening = EditorAssistantController::shared().open(EditorAssistantController::OpenSource::menuBar);
        co_await opening;
    });
}

ui::View MBAppCardView::body() const {
    // The closures below hold this copy and not `this`, since the view they belong to can outlive
    // the card. The copy still refers to the same checker and checker tasks, which must live as
    // long as the view.
    const MBAppCardView card = *this;
    ui::ViewList items = {
        MBAppCardHeaderView{app},
        ui::Divider(),
        MBSwitchRowView{"icon_check", switchLabel(), std::nullopt, false,
                        ui::Binding<bool>([card] { return card.isCheckingOn(); },
                                          [card](bool on) { card.setCheckingOn(on); })},
    };
    // An application that is blocked or excluded gets no picker. The block is looked up in the
    // settings store here, whereas the switch above reads `blockedApps`.
    if (!isBlockedInStore(app.bundleID) && !AppInfo::excludedBundleIDs().contains(app.bundleID)) {
        Checker* checking = &checker;
        items.push_back(ui::Divider());
        items.push_back(LanguagePickerView{
            appLogger("LanguagePickerView"),
            ui::Binding<SupportedLanguageVariant>(
                [card] { return card.getSelectedLanguage(); },
                [card](SupportedLanguageVariant language) {
                    // The focus is read when the user chooses, not when the card is built, so the
                    // language goes to the field focused at that moment. Without a focus no
                    // instance is passed on.
                    const auto& focus = card.axMonitor.focus.get();
                    card.changeLanguage(language, focus ? focus->textFieldIdentifier : std::nullopt);
                }),
            ui::Binding<bool>([checking] { return checking->isLanguageForced.get(); },
                              [checking](bool forced) { checking->isLanguageForced = forced; }),
            true});
    }
    if (offersSidebar()) {
        items.push_back(ui::Divider());
        items.push_back(
            ui::Button(ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                                  {ui::Spacer(), ui::Text(Strings::MenuBarPopoverSectionOpenSidebarButton()).fixedSize(), ui::Spacer()}),
                       [card] { card.openSidebar(); })
                .buttonStyle(SecondaryButton{ButtonSize::standard, ButtonTheme::brand, false})
                .accessibilityIdentifier("ShowSidebarButton"));
    }
    return MenuBarCardBackgroundModifier{std::nullopt, 12, 12}
        .apply(ui::VStack(ui::HorizontalAlignment::leading, 8, std::move(items)))
        .observe(axMonitor)
        .observe(checker)
        .accessibilityIdentifier("MBAppCardView");
}

}  // namespace Scribora
