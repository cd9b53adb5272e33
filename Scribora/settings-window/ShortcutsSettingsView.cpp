/*
 * Builds one row per shortcut from a label, a recorder and an explanation, and reports what the
 * user records. The row names come from ShortcutNames, the same objects the shortcut handlers
 * report under, so the events of changing and of using a shortcut carry equal names.
 */
#include "Scribora/settings-window/ShortcutsSettingsView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-window/SettingsBuildingBlocks.hpp"
#include "Scribora/settings-window/ShortcutNames.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/services/ShortcutRecorder.hpp"

namespace Scribora {

namespace ui = platform::ui;
using platform::services::KeyboardShortcut;
using platform::services::KeyboardShortcuts;

namespace {

void trackShortcutChange(const KeyboardShortcuts::Name& name, const std::optional<KeyboardShortcut>& shortcut) {
    // None stands for a cleared shortcut and is reported as "empty", as is a combination for which
    // description() gives no text.
    const std::optional<std::string> text = shortcut ? shortcut->description() : std::nullopt;
    Tracker::shared().trackEvent(TrackerEvent::shortcut_changed, TrackerEventContext::settings, false,
                                 TrackerEventType::user, std::nullopt, std::nullopt,
                                 Tracker::Properties{{"shortcut_name", name.rawValue()},
                                                     {"key_combination", text.value_or("empty")}});
}

// The closure keeps references to name and info, so both must outlive the row; the statics behind
// ShortcutNames do, a temporary would not. The label is resolved at once, the info text only when
// the closure runs.
ui::View shortcutRow(const LocalizedEntry& label, const KeyboardShortcuts::Name& name, const LocalizedEntry& info) {
    return PreferencesRowView{label(), [&name, &info] { return ui::View(ShortcutRecorderView{name, info(), nullptr}); }};
}

}  // namespace

ui::View ShortcutRecorderView::body() const {
    // Copied into locals so that the recorder's callback owns them and does not depend on this
    // view still existing when the user records a combination.
    const auto name = shortcutName;
    const auto changed = onChange;
    ui::ViewList content{
        platform::services::ShortcutRecorder{name, [name, changed](const std::optional<KeyboardShortcut>& shortcut) {
                                                 trackShortcutChange(name, shortcut);
                                                 // An empty onChange, which is what shortcutRow
                                                 // passes, has to be skipped because calling an empty
                                                 // std::function throws. The user properties are
                                                 // updated last, after the owner has had its turn
                                                 // with the new combination.
                                                 if (changed) changed(shortcut);
                                                 Tracker::shared().updateUserProperties();
                                             }},
    };
    if (subtitle) {
        content.push_back(ui::Text(*subtitle)
                              .font(ui::Font::custom("OpenSans-Regular", 14))
                              .foregroundColor(ui::Color::asset("color-text-disabled"))
                              .fixedSize(false, true)
                              .accessibilityIdentifier("ShortcutRecorderSubtitle"));
    }
    return ui::VStack(ui::HorizontalAlignment::leading, std::nullopt, std::move(content));
}

ui::View ShortcutsSettingsView::body() const {
    return ui::VStack(ui::HorizontalAlignment::leading, 20,
                      {
                          shortcutRow(Strings::ParaphrasingShortcutOpen, ShortcutNames::paraphrasingOpen(),
                                      Strings::ParaphrasingShortcutOpenInfo),
                          shortcutRow(Strings::CorrectionShortcutOpen, ShortcutNames::correctionOpen(),
                                      Strings::CorrectionShortcutOpenInfo),
                      })
        .padding(ui::Edges::horizontal)
        .padding(ui::Edges::bottom)
        .accessibilityIdentifier("ShortcutsSettingsView");
}

}  // namespace Scribora
