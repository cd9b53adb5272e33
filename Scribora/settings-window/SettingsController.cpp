#include "Scribora/settings-window/SettingsController.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/WindowReveal.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-window/SettingsView.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "Scribora/web-editor/EditorAssistantState.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Image.hpp"

#include <chrono>

namespace Scribora {

namespace appkit = platform::appkit;
namespace runtime = platform::runtime;

namespace {

constexpr auto kSettingsFirstShowDelay = std::chrono::milliseconds(100);

std::vector<std::string> settingsToolbarItems() {
    std::vector<std::string> items;
    for (const auto tab : kAllSettingsTabs) items.push_back(rawValue(tab));
    return items;
}

}  // namespace

SettingsController& SettingsController::shared() {
    static SettingsController* const controller = new SettingsController();
    return *controller;
}

SettingsController::SettingsController()
    : toolbarItems(settingsToolbarItems()), log_(appLogger("SettingsController")) {
    makeWindow();
}

void SettingsController::makeWindow() {
    settingsWindow_ = std::make_shared<appkit::Window>();
    viewModel_ = std::make_shared<SettingsViewModel>();
    hasInitializedView_ = false;
    settingsWindow_->orderOut();
}

void SettingsController::setUpWindow() {
    auto& window = *settingsWindow_;
    window.titlebarAppearsTransparent = true;
    window.isOpaque = false;
    window.backgroundColor = platform::ui::Color::clear();
    window.isReleasedWhenClosed = false;
    window.title = replacingPlaceholder(localizedText("SettingsTitle"), kProductName);

    auto model = viewModel_;
    auto hosting = std::make_shared<appkit::HostingController>([model] { return SettingsView{*model}.body(); });
    hosting->hostingView().accessibility().identifier = "Preferences";
    window.setContentViewController(hosting);
    if (auto* content = window.contentView()) content->setNeedsDisplay(true);

    window.setStyleMask(appkit::WindowStyleMask::titled | appkit::WindowStyleMask::closable);
    window.toolbarStyle = appkit::ToolbarStyle::preference;
    auto toolbar = std::make_shared<appkit::Toolbar>(kToolbarIdentifier);
    toolbar->setDelegate(this);
    window.setToolbar(toolbar);
    window.setDelegate(this);

    // The title bar is transparent: paint the paper colour behind its buttons.
    if (auto* close = window.standardWindowButton(appkit::WindowButton::closeButton); close && close->superview()) {
        auto backdrop = std::make_shared<appkit::View>();
        backdrop->wantsLayer = true;
        backdrop->layer().backgroundColor = platform::ui::Color::asset("color-bgnd-paper");
        backdrop->translatesAutoresizingMaskIntoConstraints = false;
        backdrop->accessibility().identifier = "SettingsTitleBarBackdrop";
        close->superview()->addSubview(backdrop, appkit::SubviewPosition::below);
        backdrop->pinEdgesToSuperview();
    }

    selectTab(SettingsTab::general);
    window.accessibility().isElement = true;
    addToAppAccessibilityChildren(window);
    hasInitializedView_ = true;
}

void SettingsController::selectTab(SettingsTab tab) {
    if (auto* toolbar = settingsWindow_->toolbar()) toolbar->setSelectedItemIdentifier(rawValue(tab));
    viewModel_->selectedTab = tab;
}

runtime::Task<void> SettingsController::showSettings(SettingsTab tab) {
    requests_.push_back(tab);
    // Held for the wait: a reset in between must not pull the window away.
    const auto window = settingsWindow_;
    if (!hasInitializedView_) {
        window->orderOut();
        setUpWindow();
        selectTab(tab);
        auto waiting = sleepIgnoringCancellation(kSettingsFirstShowDelay);
        co_await waiting;
        window->center();
        window->makeKeyAndOrderFront();
        appkit::Application::shared().activate(true);
        co_return;
    }
    selectTab(tab);
    appkit::Application::shared().activate(true);
    window->makeKeyAndOrderFront();
}

std::optional<appkit::ToolbarItem> SettingsController::toolbarItem(appkit::Toolbar&, const std::string& identifier) {
    const auto tab = settingsTab(identifier);
    if (!tab) return std::nullopt;
    appkit::ToolbarItem item;
    item.itemIdentifier = identifier;
    item.label = localizedText(toolbarLabelKey(*tab));
    item.image = appkit::Image::systemSymbol(toolbarSymbol(*tab));
    item.action = [this](const appkit::ToolbarItem& clicked) { toolbarButtonClicked(clicked); };
    return item;
}

void SettingsController::toolbarButtonClicked(const appkit::ToolbarItem& item) {
    const auto tab = settingsTab(item.itemIdentifier);
    if (!tab) return;
    viewModel_->selectedTab = *tab;
    if (auto* toolbar = settingsWindow_->toolbar()) toolbar->setSelectedItemIdentifier(item.itemIdentifier);
}

void SettingsController::windowDidBecomeMain(appkit::Window&) {
    auto& assistant = EditorAssistantController::shared();
    assistant.floatingWindow().orderOut();
    assistant.assistantState().selectedProposal = std::nullopt;
}

void SettingsController::windowDidResignKey(appkit::Window&) {
    auto& application = appkit::Application::shared();
    if (!application.isActive()) {
        settingsWindow_->orderOut();
        return;
    }
    if (auto* key = application.keyWindow(); key && key != settingsWindow_.get()) settingsWindow_->orderOut();
}

void SettingsController::resetForTesting() {
    requests_.clear();
    if (settingsWindow_) {
        settingsWindow_->setDelegate(nullptr);
        settingsWindow_->orderOut();
    }
    makeWindow();
}

}  // namespace Scribora
