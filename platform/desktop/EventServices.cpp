#include "platform/desktop/EventServices.hpp"

#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/Text.hpp"

#include <mutex>

namespace platform::desktop {

namespace {

struct Record {
    std::mutex mutex;
    std::vector<CGEventMask> masks;
    std::vector<EventPosting::Posted> posted;
    bool sourceCreationFails = false;
    bool eventCreationFails = false;
};

Record& record() {
    static Record instance;
    return instance;
}

// An ill-formed string loses its unpaired surrogate halves, as a text view
// drops what it cannot decode.
std::u16string droppingLoneSurrogates(std::u16string_view units) {
    std::u16string kept;
    kept.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            kept.push_back(unit);
            kept.push_back(units[++i]);
        } else if (!high && !low) {
            kept.push_back(unit);
        }
    }
    return kept;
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

CGEventSourceRef CGEventSourceCreate(CGEventSourceStateID state) {
    std::lock_guard lock(record().mutex);
    if (record().sourceCreationFails) return nullptr;
    return std::make_shared<CGEventSource>(CGEventSource{state});
}

CGEventRef CGEventCreateKeyboardEvent(const CGEventSourceRef&, CGKeyCode keyCode, bool keyDown) {
    std::lock_guard lock(record().mutex);
    if (record().eventCreationFails) return nullptr;
    return std::make_shared<CGEvent>(CGEvent{keyDown ? kCGEventKeyDown : kCGEventKeyUp, keyCode, 0, {}, {}, CGMouseButton::left});
}

CGEventRef CGEventCreateMouseEvent(const CGEventSourceRef&, CGEventType mouseType, CGPoint location,
                                   CGMouseButton mouseButton) {
    std::lock_guard lock(record().mutex);
    if (record().eventCreationFails || mouseType != kCGEventMouseMoved) return nullptr;
    return std::make_shared<CGEvent>(CGEvent{mouseType, 0, 0, {}, location, mouseButton});
}

void CGEventSetFlags(const CGEventRef& event, CGEventFlags flags) {
    if (event) event->flags = flags;
}

void CGEventSetType(const CGEventRef& event, CGEventType type) {
    if (event) event->type = type;
}

void CGEventKeyboardSetUnicodeString(const CGEventRef& event, std::size_t length, const char16_t* units) {
    if (event) event->unicodeString.assign(units, length);
}

void CGEventPost(CGEventTapLocation tap, const CGEventRef& event) {
    if (!event) return;
    {
        std::lock_guard lock(record().mutex);
        record().posted.push_back({tap, event->type, event->keyCode, event->flags, event->unicodeString,
                                   event->location});
    }
    Desktop& desktop = Desktop::current();
    if (event->type == kCGEventMouseMoved) {
        desktop.postMouseMoved({event->location.x, event->location.y});
        return;
    }
    const bool keyDown = event->type == kCGEventKeyDown;
    const std::u16string text = droppingLoneSurrogates(event->unicodeString);
    const auto recipient = keyDown ? desktop.postKeyDown(event->keyCode, event->flags, foundation::toUtf8(text))
                                   : desktop.postKeyUp(event->keyCode, event->flags, foundation::toUtf8(text));
    if (!recipient.thisApplication && keyDown) desktop.applyKeyDown(event->keyCode, event->flags, text);
}

std::vector<EventPosting::Posted> EventPosting::posted() {
    std::lock_guard lock(record().mutex);
    return record().posted;
}

void EventPosting::setSourceCreationFails(bool fails) {
    std::lock_guard lock(record().mutex);
    record().sourceCreationFails = fails;
}

void EventPosting::setEventCreationFails(bool fails) {
    std::lock_guard lock(record().mutex);
    record().eventCreationFails = fails;
}

void EventPosting::resetForTesting() {
    std::lock_guard lock(record().mutex);
    record().posted.clear();
    record().sourceCreationFails = false;
    record().eventCreationFails = false;
}

}  // namespace platform::desktop
