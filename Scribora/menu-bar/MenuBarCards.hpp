#pragma once

// The popover's cards that the root places. Each has its final type and the
// construction the root uses; until their own work lands each shows what it
// was given, under its type name as accessibility identifier.

#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/menu-bar/PauseCheckingViewModel.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/AppLists.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Scribora {

class AXMonitor;
class Checker;

struct MBMessageCardView {
    enum class MessageCardBoxType { success, error, info, warning };
    MessageCardBoxType type = MessageCardBoxType::info;
    std::string description;
    std::optional<platform::ui::View> content;
    operator platform::ui::View() const;
};

struct MBUpdateCardView {
    platform::foundation::Logger log;
    operator platform::ui::View() const;
};

struct MBUserAccountCardView {
    operator platform::ui::View() const;
};

struct MBAppCardView {
    platform::foundation::Logger log;
    AXMonitor& axMonitor;
    Checker& checker;
    std::shared_ptr<EnabledApps> enabledApps;
    std::shared_ptr<BlockedApps> blockedApps;
    CheckerTasks& checkerTasks;
    AppInfo app;
    std::function<void()> closeMenubarPopover;
    operator platform::ui::View() const;
};

struct MBAppDownloadPromptCardView {
    AppInfo app;
    platform::foundation::URL link;
    operator platform::ui::View() const;
};

struct MBAppNotSupportedCardView {
    AXMonitor& axMonitor;
    operator platform::ui::View() const;
};

struct MBSettingsCardView {
    CheckerTasks& checkerTasks;
    PauseCheckingViewModel& pauseCheckingViewModel;
    operator platform::ui::View() const;
};

struct MBDebugSettingsCardView {
    operator platform::ui::View() const;
};

}  // namespace Scribora
