/*
 * Creates a BlockedApps model as state of the view and lends it by reference to the block list,
 * which reads and changes it.
 */
#include "Scribora/settings-window/EnabledAppsSettingsView.hpp"

#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-window/BlockAppsList.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View EnabledAppsSettingsView::body() const {
    return ui::WithStateObject<BlockedApps>(
               [] { return std::make_shared<BlockedApps>(); },
               [](BlockedApps& blockedApps) {
                   // The minimum height keeps the list area at 400 or more even when only the
                   // empty-state text is shown.
                   return ui::VStack(ui::HorizontalAlignment::leading, 20,
                                     {ui::View(BlockAppsList{blockedApps})
                                          .frame(ui::FrameOptions{.minHeight = kListMinHeight})});
               })
        .padding(ui::Edges::horizontal)
        .padding(ui::Edges::bottom)
        .accessibilityIdentifier("EnabledAppsSettingsView");
}

}  // namespace Scribora
