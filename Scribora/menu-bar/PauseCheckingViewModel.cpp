#include "Scribora/menu-bar/PauseCheckingViewModel.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/settings-store/Calendar.hpp"
#include "Scribora/tracking/Tracker.hpp"

#include <chrono>

namespace Scribora {

const std::array<PauseDuration, 7>& allPauseDurations() {
    static const std::array<PauseDuration, 7> all = {
        PauseDuration::fiveMinutes, PauseDuration::tenMinutes, PauseDuration::fifteenMinutes,
        PauseDuration::thirtyMinutes, PauseDuration::oneHour, PauseDuration::untilRestart,
        PauseDuration::restOfDay,
    };
    return all;
}

std::optional<double> interval(PauseDuration duration, platform::runtime::WallTime now) {
    switch (duration) {
    case PauseDuration::fiveMinutes: return 300;
    case PauseDuration::tenMinutes: return 600;
    case PauseDuration::fifteenMinutes: return 900;
    case PauseDuration::thirtyMinutes: return 1800;
    case PauseDuration::oneHour: return 3600;
    case PauseDuration::untilRestart: return std::nullopt;
    case PauseDuration::restOfDay: {
        const auto midnight = Calendar::current().nextMidnight(now);
        if (!midnight) return std::nullopt;
        return std::chrono::duration<double>(*midnight - now).count() + 1.0;
    }
    }
    return std::nullopt;
}

std::string analyticsOption(PauseDuration duration) {
    switch (duration) {
    case PauseDuration::fiveMinutes: return "checking_paused_for_five_minutes";
    case PauseDuration::tenMinutes: return "checking_paused_for_ten_minutes";
    case PauseDuration::fifteenMinutes: return "checking_paused_for_fifteen_minutes";
    case PauseDuration::thirtyMinutes: return "checking_paused_for_thirty_minutes";
    case PauseDuration::oneHour: return "checking_paused_for_one_hour";
    case PauseDuration::untilRestart: return "checking_paused_until_restart";
    case PauseDuration::restOfDay: return "checking_paused_until_rest_of_day";
    }
    return {};
}

std::string menuTitle(PauseDuration duration) {
    switch (duration) {
    case PauseDuration::fiveMinutes: return replacingPlaceholder(Strings::MenuBarPopoverPauseCheckingMinutes(), "5");
    case PauseDuration::tenMinutes: return replacingPlaceholder(Strings::MenuBarPopoverPauseCheckingMinutes(), "10");
    case PauseDuration::fifteenMinutes:
        return replacingPlaceholder(Strings::MenuBarPopoverPauseCheckingMinutes(), "15");
    case PauseDuration::thirtyMinutes:
        return replacingPlaceholder(Strings::MenuBarPopoverPauseCheckingMinutes(), "30");
    case PauseDuration::oneHour: return replacingPlaceholder(Strings::MenuBarPopoverPauseCheckingHour(), "1");
    case PauseDuration::untilRestart:
        return replacingPlaceholder(Strings::MenuBarPopoverPauseCheckingUntilRestart(), kProductName);
    case PauseDuration::restOfDay: return Strings::MenuBarPopoverPauseForRestOfDay();
    }
    return {};
}

void PauseCheckingViewModel::pause(PauseDuration duration) {
    const auto now = platform::runtime::wallNow();
    const auto length = interval(duration, now);
    taskScheduler.cancel();
    if (length) {
        const auto end = now + std::chrono::duration_cast<platform::runtime::WallTime::duration>(
                                   std::chrono::duration<double>(*length));
        taskScheduler.schedule(*length, [this] { resume(); });
        Checker::shared().setCheckingPaused(true, end);
    } else {
        Checker::shared().setCheckingPaused(true, std::nullopt);
    }
    const auto& focus = AXMonitor::shared().focus.get();
    std::optional<std::string> appID;
    if (focus) appID = focus->app.appInfo.bundleID;
    Tracker::shared().trackEvent(TrackerEvent::selected_pause_checking, TrackerEventContext::menu_bar_popover, false,
                                 TrackerEventType::user, appID, std::nullopt,
                                 Tracker::Properties{{"option", analyticsOption(duration)}});
}

void PauseCheckingViewModel::resume() {
    Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
    AXMonitor::shared().triggerFocusChangeNotification();
}

std::optional<platform::runtime::WallTime> PauseCheckingViewModel::pausedUntil() const {
    const auto& state = Checker::shared().checkingPauseState.get();
    if (state.kind() != CheckingPauseState::Case::pausedUntil) return std::nullopt;
    return state.pausedUntilDate();
}

}  // namespace Scribora
