#pragma once

// The settings window's owner. The window is made once, set up on the first
// showSettings(), and from then on only hidden and shown again; its toolbar
// holds one item per tab and stays equal to the view model's tab.

#include "Scribora/settings-window/SettingsTab.hpp"
#include "platform/appkit/Toolbar.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Scribora {

// The tab the window shows.
class SettingsViewModel : public platform::reactive::ObservableObject {
public:
    platform::reactive::Published<SettingsTab> selectedTab{*this, SettingsTab::general};
};

class SettingsController : public platform::appkit::WindowDelegate, public platform::appkit::ToolbarDelegate {
public:
    static constexpr const char* kToolbarIdentifier = "SettingsToolbar";

    static SettingsController& shared();

    // Brings the window to the front with `tab` selected.
    platform::runtime::Task<void> showSettings(SettingsTab tab);
    // The global shortcuts' actions on the focused application's selection:
    // nothing happens without a focused application, in a blocked or
    // excluded one, or without a selection (SettingsControllerShortcuts.cpp).
    platform::runtime::Task<void> handleParaphrasingShortcut();
    platform::runtime::Task<void> handleCorrectionShortcut();

    // Toolbar.
    std::vector<std::string> toolbarDefaultItemIdentifiers(platform::appkit::Toolbar&) override { return toolbarItems; }
    std::vector<std::string> toolbarSelectableItemIdentifiers(platform::appkit::Toolbar&) override { return toolbarItems; }
    std::vector<std::string> toolbarAllowedItemIdentifiers(platform::appkit::Toolbar&) { return toolbarItems; }
    std::optional<platform::appkit::ToolbarItem> toolbarItem(platform::appkit::Toolbar&,
                                                             const std::string& identifier) override;
    void toolbarButtonClicked(const platform::appkit::ToolbarItem& item);

    // Window.
    void windowDidBecomeMain(platform::appkit::Window&) override;
    void windowDidResignKey(platform::appkit::Window&) override;

    platform::appkit::Window& settingsWindow() { return *settingsWindow_; }
    SettingsViewModel& viewModel() { return *viewModel_; }
    bool hasInitializedView() const { return hasInitializedView_; }

    const std::vector<std::string> toolbarItems;

    // The tabs asked for, in order.
    const std::vector<SettingsTab>& requestedTabs() const { return requests_; }
    // Forgets the records and puts back a window that was never shown.
    void resetForTesting();

private:
    SettingsController();
    void makeWindow();
    void setUpWindow();
    void selectTab(SettingsTab tab);

    platform::foundation::Logger log_;
    std::shared_ptr<platform::appkit::Window> settingsWindow_;
    std::shared_ptr<SettingsViewModel> viewModel_;
    bool hasInitializedView_ = false;
    std::vector<SettingsTab> requests_;
};

}  // namespace Scribora
