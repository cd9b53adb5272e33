/*
 * Wraps a content builder in a stateful view whose slot holds a repeating timer. Each evaluation
 * starts or stops that timer to match the schedule, then builds the content with the current wall
 * time; each tick calls the slot's `changed` callback.
 */
#include "platform/ui/TimelineView.hpp"

#include "platform/runtime/Timer.hpp"

#include <chrono>
#include <memory>

namespace platform::ui {
namespace {

// Lives in the host's state store for as long as the view keeps its place.
struct TimelineSlot {
    std::shared_ptr<runtime::Timer> timer;
    // Read at each tick, so the timer uses the latest callback without being restarted.
    std::function<void()> changed;
    ~TimelineSlot() { stop(); }
    void stop() {
        if (timer) timer->invalidate();
        // A null timer lets a later unpaused evaluation start a new one, and makes a repeated stop
        // harmless.
        timer.reset();
    }
};

}  // namespace

TimelineSchedule TimelineSchedule::animation(double minimumInterval, bool paused) {
    return {std::chrono::duration_cast<runtime::Duration>(std::chrono::duration<double>(minimumInterval)), paused};
}

View TimelineView(TimelineSchedule schedule, std::function<View(const TimelineContext&)> content) {
    return MakeStateful(StatefulBody{
        std::type_index(typeid(TimelineSlot)),
        [] { return std::shared_ptr<void>(std::make_shared<TimelineSlot>()); },
        [](const std::shared_ptr<void>& slot, std::function<void()> changed) {
            static_cast<TimelineSlot*>(slot.get())->changed = std::move(changed);
        },
        [schedule, content](const std::shared_ptr<void>& erased) {
            auto slot = std::static_pointer_cast<TimelineSlot>(erased);
            if (schedule.paused) {
                slot->stop();
            } else if (!slot->timer) {
                // The slot owns the timer, so a strong capture in its callback would form a cycle
                // and the destructor that stops the timer would never run.
                std::weak_ptr<TimelineSlot> weak = slot;
                slot->timer = runtime::Timer::scheduled(schedule.minimumInterval, true, [weak](runtime::Timer&) {
                    if (auto alive = weak.lock(); alive && alive->changed) alive->changed();
                });
            }
            return content(TimelineContext{runtime::wallNow()});
        },
    });
}

// Dates before the reference give negative values; 2 January 2001, 00:00 UTC, gives 86400.
double timeIntervalSinceReferenceDate(runtime::WallTime date) {
    using namespace std::chrono;
    constexpr auto reference = sys_days{year{2001} / January / 1};
    return duration<double>(date - time_point_cast<runtime::WallTime::duration>(reference)).count();
}

}  // namespace platform::ui
