#pragma once

// Pausing checking from the popover: the seven choices of the pause menu, the
// pause they set on the checker and the automatic end of a timed pause.

#include "Scribora/settings-store/TaskScheduler.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Clock.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Scribora {

enum class PauseDuration : std::uint8_t {
    fiveMinutes, tenMinutes, fifteenMinutes, thirtyMinutes, oneHour, untilRestart, restOfDay
};

// Every choice, in declaration order.
const std::array<PauseDuration, 7>& allPauseDurations();
// The pause's length in seconds from `now`; none for a pause without end. The
// rest of the day lasts until one second after the next local midnight.
std::optional<double> interval(PauseDuration duration, platform::runtime::WallTime now);
// "checking_paused_for_five_minutes", ...: the choice as analytics names it.
std::string analyticsOption(PauseDuration duration);
// The menu's text for the choice, its number filled in.
std::string menuTitle(PauseDuration duration);

class PauseCheckingViewModel : public platform::reactive::ObservableObject {
public:
    PauseCheckingViewModel() = default;

    // Holds the pending automatic end of a timed pause.
    TaskScheduler taskScheduler;

    // Pauses the shared checker as chosen, replacing any pending end, and
    // reports the choice.
    void pause(PauseDuration duration);
    // Ends the pause and has the focused field checked again at once.
    void resume();
    // The end of the checker's current pause when it is timed.
    std::optional<platform::runtime::WallTime> pausedUntil() const;
};

}  // namespace Scribora
