#include "Scribora/settings-window/AdvancedSettingsView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/LogStorage.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/StoreProperty.hpp"
#include "Scribora/settings-window/SettingsBuildingBlocks.hpp"
#include "Scribora/settings-window/SettingsViewState.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

namespace {

struct AdvancedSettingsState {
    AdvancedSettingsView view;
    // True while an export collects the log; the button is replaced then.
    std::shared_ptr<ui::StateSlot<bool>> isLoadingLogs = std::make_shared<ui::StateSlot<bool>>(false);

    void onChange(const std::function<void()>& changed) {
        view.betaChannelEnabled._value->onChange(changed);
        isLoadingLogs->onChange(changed);
    }
};

void exportLogs(const std::shared_ptr<ui::StateSlot<bool>>& isLoadingLogs) {
    isLoadingLogs->set(true);
    // Not cancelled with the tab: the save panel still comes.
    (void)runtime::spawn(runtime::Executor::main(), [isLoadingLogs]() -> runtime::Task<void> {
        const LogStorage storage;
        auto collecting = storage.collectLogEntries();
        const std::string content = co_await collecting;
        storage.showSaveSheet(content);
        isLoadingLogs->set(false);
    });
}

ui::View smallDisabledText(const std::string& text) {
    return ui::Text(text)
        .font(ui::Font::custom("OpenSans-Regular", 12))
        .foregroundColor(ui::Color::asset("color-text-disabled"))
        .fixedSize(false, true);
}

ui::View exportLogsRow(const std::shared_ptr<ui::StateSlot<bool>>& isLoadingLogs) {
    return PreferencesRowView{Strings::SettingsTabGeneralRowLabelExportLogs(), [isLoadingLogs] {
                                  ui::View action =
                                      isLoadingLogs->get()
                                          ? ui::ProgressView()
                                                .controlSize(ui::ControlSize::small)
                                                .padding(ui::Edges::leading)
                                                .accessibilityIdentifier("AdvancedSettingsExportLogsProgress")
                                          : ui::Button(Strings::SettingsTabGeneralButtonTitleExportLogs(),
                                                       [isLoadingLogs] { exportLogs(isLoadingLogs); })
                                                .accessibilityIdentifier("AdvancedSettingsExportLogsButton");
                                  return ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                                                    {smallDisabledText(Strings::SettingsTabGeneralDescriptionExportLogs()),
                                                     action});
                              }};
}

ui::View betaChannelRow(AdvancedSettingsView& view) {
    return PreferencesRowView{Strings::BetaUpdateChannelToggleTitle(), [&view] {
                                  return ui::VStack(
                                      ui::HorizontalAlignment::leading, std::nullopt,
                                      {
                                          ui::Toggle(replacingPlaceholder(Strings::BetaUpdateChannelToggleLabel(), kProductName),
                                                     view.betaChannelEnabled.binding())
                                              .accessibilityIdentifier("AdvancedSettingsBetaChannelToggle"),
                                          smallDisabledText(
                                              replacingPlaceholder(Strings::BetaUpdateChannelDescription(), kProductName)),
                                      });
                              }};
}

ui::View advancedSettingsContent(AdvancedSettingsState& state) {
    ui::ViewList rows{exportLogsRow(state.isLoadingLogs)};
    if (SettingsStore::shared().defaults().boolean(SettingsKey::debugMode).value_or(false)) {
        rows.push_back(ui::Divider());
        rows.push_back(betaChannelRow(state.view));
    }
    return ui::VStack(ui::HorizontalAlignment::leading, 20, std::move(rows))
        .padding(ui::Edges::horizontal)
        .padding(ui::Edges::bottom)
        .accessibilityIdentifier("AdvancedSettingsView");
}

}  // namespace

AdvancedSettingsView::AdvancedSettingsView() : betaChannelEnabled(StoreProperties::betaChannelUpdatesEnabled) {}

ui::View AdvancedSettingsView::body() const {
    const auto copies = *this;
    return WithSettingsState<AdvancedSettingsState>(
        [copies] { return std::make_shared<AdvancedSettingsState>(AdvancedSettingsState{copies}); },
        [](const std::shared_ptr<AdvancedSettingsState>& state) { return advancedSettingsContent(*state); });
}

}  // namespace Scribora
