#pragma once

// One display link shared by everything that follows the screen frame by
// frame. Each registration names an owner, held weakly, a rate in calls per
// second and a callback; the callback runs on the main loop in the frames
// that match its rate until the owner is gone. The link runs only while a
// registration exists. Main thread only.

#include "platform/appkit/DisplayLink.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/Logger.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ScreenOverlay {

class DisplayLinkTimer {
public:
    static constexpr int kFramesPerSecond = platform::appkit::DisplayLink::kFramesPerSecond;

    static DisplayLinkTimer& shared();
    DisplayLinkTimer();
    DisplayLinkTimer(const DisplayLinkTimer&) = delete;
    DisplayLinkTimer& operator=(const DisplayLinkTimer&) = delete;

    // On the shared timer. A rate of 60 or more runs every frame, 30 every
    // other one, 10 every sixth; a rate that is not a positive number is
    // refused with a log line.
    template <class Owner>
    static void scheduleOnShared(const std::shared_ptr<Owner>& owner, double timesPerSecond,
                                 std::function<void(Owner&)> callback) {
        shared().schedule(owner, timesPerSecond, std::move(callback));
    }
    template <class Owner>
        requires std::derived_from<Owner, platform::appkit::WeakReferenceable>
    static void scheduleOnShared(Owner& owner, double timesPerSecond, std::function<void(Owner&)> callback) {
        shared().schedule(owner, timesPerSecond, std::move(callback));
    }

    template <class Owner>
    void schedule(const std::shared_ptr<Owner>& owner, double timesPerSecond, std::function<void(Owner&)> callback) {
        std::weak_ptr<Owner> weak = owner;
        add(timesPerSecond, [weak, callback = std::move(callback)](bool due) {
            auto strong = weak.lock();
            if (!strong) return false;
            if (due) callback(*strong);
            return true;
        });
    }
    template <class Owner>
        requires std::derived_from<Owner, platform::appkit::WeakReferenceable>
    void schedule(Owner& owner, double timesPerSecond, std::function<void(Owner&)> callback) {
        platform::appkit::WeakRef<Owner> weak(&owner);
        add(timesPerSecond, [weak, callback = std::move(callback)](bool due) {
            Owner* live = weak.get();
            if (!live) return false;
            if (due) callback(*live);
            return true;
        });
    }

    bool isRunning() const { return link_.isRunning(); }
    std::size_t registrationCount() const { return registrations_.size(); }

    // One frame of the link: what the display link calls (benchmarks call it directly).
    void tick();

private:
    struct Registration {
        double timesPerSecond = 0;
        std::uint64_t framesSeen = 0;
        // Runs the callback when due; false, without running it, once the owner is gone.
        std::function<bool(bool due)> run;
        bool gone = false;
        bool isDue();
    };
    void add(double timesPerSecond, std::function<bool(bool due)> run);

    platform::foundation::Logger log_;
    std::vector<std::shared_ptr<Registration>> registrations_;
    platform::appkit::DisplayLink link_;
};

}  // namespace ScreenOverlay
