#include "screen-overlay/DisplayLinkTimer.hpp"

#include "screen-overlay/OverlayLog.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace ScreenOverlay {

DisplayLinkTimer& DisplayLinkTimer::shared() {
    static auto* instance = new DisplayLinkTimer();
    return *instance;
}

DisplayLinkTimer::DisplayLinkTimer() : log_(overlayLogger("DisplayLinkTimer")), link_([this] { tick(); }) {}

bool DisplayLinkTimer::Registration::isDue() {
    ++framesSeen;
    const double rate = std::min(timesPerSecond, double(kFramesPerSecond));
    // Due in the frames where the count of calls owed so far goes up.
    auto owed = [rate](std::uint64_t frames) { return std::floor(double(frames) * rate / kFramesPerSecond + 1e-9); };
    return owed(framesSeen) > owed(framesSeen - 1);
}

void DisplayLinkTimer::add(double timesPerSecond, std::function<bool(bool due)> run) {
    if (!std::isfinite(timesPerSecond) || timesPerSecond <= 0) {
        log_.error("scheduleOnShared(owner:timesPerSecond:callback:) > refused a rate of %{public}s calls per second",
                   std::to_string(timesPerSecond));
        return;
    }
    auto registration = std::make_shared<Registration>();
    registration->timesPerSecond = timesPerSecond;
    registration->run = std::move(run);
    registrations_.push_back(std::move(registration));
    link_.start();
}

void DisplayLinkTimer::tick() {
    // Registrations made by a callback join from the next frame; one whose
    // owner went during this frame is skipped when its turn comes.
    const auto frame = registrations_;
    for (const auto& registration : frame) {
        if (!registration->run(registration->isDue())) registration->gone = true;
    }
    std::erase_if(registrations_, [](const auto& registration) { return registration->gone; });
    if (registrations_.empty()) link_.stop();
}

}  // namespace ScreenOverlay
