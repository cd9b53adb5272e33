#pragma once

// The popover's cards that the root places (and the editor card, which it
// does not place). Each card gets its inputs when it is made and keeps no
// state beyond what it names here.

#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/menu-bar/PauseCheckingViewModel.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-store/AppSetting.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class AXMonitor;
class Checker;
class SettingsController;

// An application's icon (an empty square when it has none), rounded and
// lightly shadowed, as the cards show it.
platform::ui::View menuBarAppIcon(const AppInfo& app, double size, double cornerRadius, double shadowRadius,
                                  double shadowOffset);

struct MBMessageCardView {
    enum class MessageCardBoxType { success, error, info, warning };
    MessageCardBoxType type = MessageCardBoxType::info;
    std::string description;
    std::optional<platform::ui::View> content;

    static platform::ui::Color backgroundColor(MessageCardBoxType type);
    static platform::ui::Color textColor(MessageCardBoxType type);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct MBUpdateCardView {
    platform::foundation::Logger log;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct MBUserAccountCardView {
    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// The focused application: checking on or off, the language of its text
// field and the editor assistant's sidebar.
struct MBAppCardView {
    platform::foundation::Logger log;
    AXMonitor& axMonitor;
    Checker& checker;
    std::shared_ptr<EnabledApps> enabledApps;
    std::shared_ptr<BlockedApps> blockedApps;
    CheckerTasks& checkerTasks;
    AppInfo app;
    std::function<void()> closeMenubarPopover;

    std::string switchLabel() const;
    // On while the application is not on the blocked list.
    bool isCheckingOn() const;
    void setCheckingOn(bool on) const;
    // The checker's language, else the mother tongue's variant, else en_us.
    SupportedLanguageVariant getSelectedLanguage() const;
    void changeLanguage(SupportedLanguageVariant language, std::optional<std::string> textFieldInstanceID) const;
    // Closes the popover, then opens the sidebar half a second later.
    void openSidebar() const;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct MBAppDownloadPromptCardView {
    AppInfo app;
    platform::foundation::URL link;

    std::string statusText() const;
    // The information text with the product's and the application's names in.
    std::string informationText() const;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// Icons of the first six of `installedSupported`, in its order.
struct InstalledSupportedAppsList {
    std::vector<AppInfo> installedSupported;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct MBAppNotSupportedCardView {
    AXMonitor& axMonitor;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct MBSettingsCardView {
    CheckerTasks& checkerTasks;
    PauseCheckingViewModel& pauseCheckingViewModel;
    // Read from the store when the card is made; kept in step by its own writes.
    AppSetting<bool> isAICursorEnabled{StoreProperties::hasAICursorEnabled};

    platform::ui::Binding<bool> aiCursorBinding() const;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct MBDebugSettingsCardView {
    // The analytics switch's label; a developer's switch, not translated.
    static constexpr const char* kDisableAnalyticsLabel = "Disable usage analytics";

    // Shown on while either outline setting is on; writes both and the
    // widget's debug bounds.
    static platform::ui::Binding<bool> outlineBinding();
    // Turns usage analytics off and on again through the tracker.
    static platform::ui::Binding<bool> analyticsBinding();
    // Signs the stored user out of this machine's settings and empties the
    // shared suite; the identity service's sign-in is left as it is.
    static void clearStoredSettings();

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// The editor: open it with the focused text (with the accessibility
// permission) or open a new one (without).
struct MBEditorCardView {
    platform::foundation::Logger log;
    AXMonitor& axMonitor;
    SettingsController& settingsController;
    std::function<void()> closeMenubarPopover;

    // The description of the form with the permission, the call to action included.
    platform::ui::AttributedText description() const;
    void openEditorWithFocusedText() const;
    void openNewEditor() const;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
