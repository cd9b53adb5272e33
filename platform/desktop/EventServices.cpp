#include "platform/desktop/EventServices.hpp"

#include <mutex>

namespace platform::desktop {

namespace {

struct Record {
    std::mutex mutex;
    std::vector<CGEventMask> masks;
};

Record& record() {
    static Record instance;
    return instance;
}

}  // namespace

CFMachPortRef CGEventTapCreate(CGEventTapLocation location, CGEventTapPlacement placement, CGEventTapOptions options,
                               CGEventMask eventsOfInterest, CGEventTapCallBack callback) {
    {
        std::lock_guard lock(record().mutex);
        record().masks.push_back(eventsOfInterest);
    }
    return std::make_shared<CGEventTap>(CGEventTap{location, placement, options, eventsOfInterest, std::move(callback)});
}

std::vector<CGEventMask> EventTaps::createdMasks() {
    std::lock_guard lock(record().mutex);
    return record().masks;
}

void EventTaps::resetForTesting() {
    std::lock_guard lock(record().mutex);
    record().masks.clear();
}

}  // namespace platform::desktop
