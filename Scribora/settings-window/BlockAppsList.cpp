/*
 * Draws the blocked applications from BlockedApps and writes removals back to the same model. The
 * body reads the blocked list, makes one row per bundle identifier or an empty-state text, and
 * observes the model so that a removal leads to a new build. Both ways of removing, a row's button
 * and the header button, call setBlocked first and then refresh the tracker's user properties. The
 * views hold the model by reference or pointer, so it must outlive them.
 */
#include "Scribora/settings-window/BlockAppsList.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-window/AppsListLayout.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "platform/ui/List.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// For texts that carry the product name placeholder; plain texts go straight to localizedText.
std::string blockListText(const char* key) { return replacingPlaceholder(localizedText(key), kProductName); }

// Spacers on all four sides and a frame without an upper limit keep the two texts centred however
// large the list area becomes.
ui::View blockListEmptyState() {
    return ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                      {
                          ui::Spacer(),
                          ui::VStack(ui::HorizontalAlignment::center, 4,
                                     {
                                         ui::Spacer(),
                                         ui::Text(localizedText("SettingsBlockListEmptyTitle"))
                                             .font(AppFont::openSansSemiBold12())
                                             .foregroundColor(ui::Color::asset("color-text-default"))
                                             .multilineTextAlignment(ui::TextAlignment::center),
                                         ui::Text(blockListText("SettingsBlockListEmptySubtitle"))
                                             .font(AppFont::openSansRegular12())
                                             .foregroundColor(ui::Color::asset("color-text-subtle"))
                                             .multilineTextAlignment(ui::TextAlignment::center),
                                         ui::Spacer(),
                                     }),
                          ui::Spacer(),
                      })
        .frame(ui::FrameOptions{.maxWidth = ui::kInfinity, .maxHeight = ui::kInfinity})
        .accessibilityIdentifier("BlockAppsListEmpty");
}

}  // namespace

ui::View BlockedAppsListRow::body() const {
    // The row holds only references, while the button's action runs long after the row is gone.
    // The action therefore gets a pointer to the model and its own copy of the application, which
    // also stays valid when the entry it came from is removed from the list.
    auto* model = &blockedApps;
    const AppInfo app = appID;
    return ui::HStack(ui::VerticalAlignment::top, std::nullopt,
                      {
                          appsListIdentityColumn(app),
                          ui::Spacer(),
                          ui::Button(localizedText("SettingsBlockListRemove"),
                                     [model, app] {
                                         // The list is changed before the refresh, so the refresh
                                         // never runs ahead of the removal.
                                         model->setBlocked(false, app);
                                         Tracker::shared().updateUserProperties();
                                     })
                              .buttonStyle(PlainButton{ButtonSize::small, ButtonTheme::brand, false})
                              .accessibilityIdentifier("BlockedAppsListRowRemove"),
                      })
        .accessibilityIdentifier("BlockedAppsListRow")
        .accessibilityLabel(app.bundleID);
}

void BlockAppsList::unblockAll(BlockedApps& blockedApps) {
    // A copy, because setBlocked changes the very list that would otherwise be iterated. An
    // identifier stored twice is merely unblocked twice, and an empty list goes straight to the
    // refresh.
    const auto listed = blockedApps.allBlocked.get();
    for (const auto& app : listed) blockedApps.setBlocked(false, app);
    Tracker::shared().updateUserProperties();
}

ui::View BlockAppsList::body() const {
    auto* model = &blockedApps;
    const auto& blocked = blockedApps.allBlocked.get();
    // Stands in for the rows unless the list below turns out to have entries.
    ui::View rows = blockListEmptyState();
    if (!blocked.empty()) {
        std::vector<ui::ListRow> listed;
        // Rows keep the order of the blocked list and the first of equal identifiers wins: A, B, A
        // gives the rows A and B. The identifier is also the row's id, so it has to be unique
        // within the list.
        for (const auto& app : blocked) {
            // A duplicated identifier is one row: its removal takes out every copy.
            const bool seen = std::any_of(listed.begin(), listed.end(), [&](const auto& row) { return row.id == app.bundleID; });
            // The row is turned into a view within this call, so its reference to the loop's
            // element is not needed afterwards.
            if (!seen) listed.push_back({app.bundleID, appsListRowPadding(BlockedAppsListRow{app, blockedApps})});
        }
        rows = ui::List(std::move(listed));
    }
    return ui::View(AppsListLayout{
                        blockListText("SettingsTabBlockedAppsListTitle"),
                        appsListHeaderButton(localizedText("SettingsBlockListUnblockAll"), [model] { unblockAll(*model); }),
                        rows,
                        ui::HStack(ui::VerticalAlignment::top, std::nullopt,
                                   {appsListInfoText(blockListText("SettingsTabBlockedAppsListInfo")), ui::Spacer()}),
                    })
        .observe(blockedApps)
        .accessibilityIdentifier("BlockAppsList");
}

}  // namespace Scribora
