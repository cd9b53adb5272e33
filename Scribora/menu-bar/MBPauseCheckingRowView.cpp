/*
 * Builds the popover row that offers the pause durations as a menu and hands the chosen one to the
 * view model. The choices come from one fixed list, and the row is put together in one of two
 * ways, depending on whether the system's menus draw the label they are given.
 */
#include "Scribora/menu-bar/MBPauseCheckingRowView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/menu-bar/SystemLayout.hpp"

namespace Scribora {

namespace ui = platform::ui;

const std::vector<std::optional<PauseDuration>>& MBPauseCheckingRowView::menuEntries() {
    // Seven durations with a divider after the second, so the list has eight entries. It is built
    // once, on the first call, and callers share it by reference.
    static const std::vector<std::optional<PauseDuration>> entries = {
        PauseDuration::restOfDay,     PauseDuration::untilRestart,  std::nullopt,
        PauseDuration::fiveMinutes,   PauseDuration::tenMinutes,    PauseDuration::fifteenMinutes,
        PauseDuration::thirtyMinutes, PauseDuration::oneHour,
    };
    return entries;
}

ui::View MBPauseCheckingRowView::body() const {
    // The button actions keep this pointer, so the view model must outlive the menu built here.
    auto* model = &viewModel;
    ui::View label = ui::HStack(ui::VerticalAlignment::center, 8,
                                {
                                    ui::SystemImage("clock").frame(height, height),
                                    ui::LocalizedText(Strings::MenuBarPopoverPauseChecking.key())
                                        .font(ui::Font::custom("OpenSans-Regular", 14))
                                        .foregroundColor(ui::Color::asset("color-text-default")),
                                    ui::Spacer(),
                                });
    ui::ViewList items;
    for (const auto& entry : menuEntries()) {
        if (!entry) {
            items.push_back(ui::Divider());
            continue;
        }
        const PauseDuration duration = *entry;
        items.push_back(ui::Button(menuTitle(duration), [model, duration] { model->pause(duration); })
                            .accessibilityIdentifier(analyticsOption(duration)));
    }
    // Moves `items` out, so it may run only once for each body; the conditional below evaluates
    // just one of its two calls.
    const auto menu = [&](ui::View menuLabel) {
        return ui::Menu(std::move(menuLabel), std::move(items))
            .menuStyle(ui::MenuStyle::borderlessButton)
            .controlSize(ui::ControlSize::large)
            .contentShape(ui::Shape::rectangle())
            .accessibilityIdentifier("MBPauseCheckingMenu");
    };
    // Where menus do not draw their label, the label lies beneath a menu that holds nothing but a
    // spacer and is stretched over the row, so a click anywhere on it still opens the menu.
    ui::View row = menusShowTheirLabel()
                       ? ui::HStack(ui::VerticalAlignment::center, std::nullopt, {menu(label), ui::Spacer()})
                       : ui::ZStack({label, menu(ui::Spacer()).frame(ui::FrameOptions{.maxWidth = ui::kInfinity})});
    return row.frame(ui::FrameOptions{.maxWidth = ui::kInfinity, .maxHeight = height})
        .accessibilityIdentifier("MBPauseCheckingRowView");
}

}  // namespace Scribora
