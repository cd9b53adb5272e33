/*
 * Both views pass their own type name to one helper, which uses it as the visible title, in the
 * log line and as the accessibility identifier.
 */
#include "Scribora/settings-window/SettingsTabViews.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

ui::View settingsTabPlaceholder(const char* name) {
    // Static, so the logger is made for the first placeholder and then reused; the notice itself
    // is written each time a body is evaluated.
    static auto logger = appLogger("SettingsView");
    logger.notice("%{public}s > the tab is not in this build", name);
    return ui::VStack(ui::HorizontalAlignment::center, 8,
                      {
                          ui::Text(name).font(ui::Font::custom("OpenSans-SemiBold", 16)),
                          ui::Text("Not in this build").foregroundColor(ui::Color::asset("color-text-subtle")),
                      })
        .frame(ui::FrameOptions{.maxWidth = ui::kInfinity, .minHeight = 200})
        .accessibilityIdentifier(name);
}

}  // namespace

ui::View ShortcutsSettingsView::body() const { return settingsTabPlaceholder("ShortcutsSettingsView"); }
ui::View AdvancedSettingsView::body() const { return settingsTabPlaceholder("AdvancedSettingsView"); }

}  // namespace Scribora
