#include "platform/appkit/Event.hpp"

#include "platform/appkit/EventRouting.hpp"
#include "platform/foundation/PrivacyAccess.hpp"
#include "platform/runtime/Executor.hpp"

#include <map>
#include <memory>
#include <vector>

namespace platform::appkit {

namespace {

struct GlobalMonitor {
    EventMask mask;
    bool seesKeyEvents;
    std::function<void(const Event&)> handler;
};

struct LocalMonitor {
    EventMask mask;
    std::function<std::optional<Event>(const Event&)> handler;
};

struct Monitors {
    ui::Point pointer;
    std::uint64_t pressedButtons = 0;
    bool refusesGlobal = false;
    std::uint64_t nextId = 1;
    // Ordered by id: the order of installation.
    std::map<std::uint64_t, std::shared_ptr<GlobalMonitor>> global;
    std::map<std::uint64_t, std::shared_ptr<LocalMonitor>> local;
};

Monitors& monitors() {
    static Monitors instance;
    return instance;
}

bool isKeyEvent(EventType type) {
    return type == EventType::keyDown || type == EventType::keyUp || type == EventType::flagsChanged;
}

}  // namespace

ui::Point Event::mouseLocation() { return monitors().pointer; }

void Event::setMouseLocation(ui::Point location) { monitors().pointer = location; }

std::uint64_t Event::pressedMouseButtons() { return monitors().pressedButtons; }

void Event::setPressedMouseButtons(std::uint64_t buttons) { monitors().pressedButtons = buttons; }

std::optional<EventMonitorToken> Event::addGlobalMonitorForEvents(EventMask mask,
                                                                  std::function<void(const Event&)> handler) {
    auto& all = monitors();
    if (all.refusesGlobal || !handler) return std::nullopt;
    const std::uint64_t id = all.nextId++;
    all.global.emplace(id, std::make_shared<GlobalMonitor>(GlobalMonitor{
                               mask, foundation::PrivacyAccess::isAccessibilityTrusted(), std::move(handler)}));
    return EventMonitorToken{id};
}

std::optional<EventMonitorToken> Event::addLocalMonitorForEvents(
    EventMask mask, std::function<std::optional<Event>(const Event&)> handler) {
    auto& all = monitors();
    if (!handler) return std::nullopt;
    const std::uint64_t id = all.nextId++;
    all.local.emplace(id, std::make_shared<LocalMonitor>(LocalMonitor{mask, std::move(handler)}));
    return EventMonitorToken{id};
}

void Event::removeMonitor(EventMonitorToken token) {
    auto& all = monitors();
    all.global.erase(token.id);
    all.local.erase(token.id);
}

namespace EventRouting {

void deliverToGlobalMonitors(const Event& event) {
    for (const auto& [id, monitor] : monitors().global) {
        if (!(monitor->mask & eventMask(event.type))) continue;
        if (isKeyEvent(event.type) && !monitor->seesKeyEvents) continue;
        std::weak_ptr<GlobalMonitor> weak = monitor;
        runtime::Executor::main().post([weak, event] {
            // Removed before its pass: the event is not delivered.
            if (auto installed = weak.lock()) installed->handler(event);
        });
    }
}

void deliverToLocalMonitors(const Event& event, std::function<void(const Event&)> then) {
    runtime::Executor::main().post([event, then = std::move(then)] {
        std::optional<Event> current = event;
        const auto chain = monitors().local;
        for (const auto& [id, monitor] : chain) {
            // One removed by a handler before it in the chain is left out.
            if (!monitors().local.count(id) || !(monitor->mask & eventMask(current->type))) continue;
            current = monitor->handler(*current);
            if (!current) return;
        }
        if (then) then(*current);
    });
}

void setRefusesGlobalMonitors(bool refuses) { monitors().refusesGlobal = refuses; }

std::size_t globalMonitorCount() { return monitors().global.size(); }

std::size_t localMonitorCount() { return monitors().local.size(); }

}  // namespace EventRouting

}  // namespace platform::appkit
