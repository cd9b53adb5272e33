#pragma once

#include "Scribora/focus-tracking/UserEventMonitorDelegate.hpp"
#include "platform/runtime/Clock.hpp"

#include <string>
#include <vector>

namespace Scribora::testing {

// Writes down every delegate call with the time it came and, for mouse calls,
// the event and the screen.
class RecordingUserEventDelegate : public UserEventMonitorDelegate {
public:
    struct Call {
        std::string name;
        platform::runtime::Instant at;
        std::optional<Event> event;
        std::optional<Screen> screen;
    };

    void onClick(const Event& event, const std::optional<Screen>& screen) override { record("onClick", event, screen); }
    void onMouseMove(const Event& event, const std::optional<Screen>& screen) override {
        record("onMouseMove", event, screen);
    }
    void onMouseDragged(const Event& event, const std::optional<Screen>& screen) override {
        record("onMouseDragged", event, screen);
    }
    void onKeyboardCommand() override { record("onKeyboardCommand"); }
    void onArrowKey() override { record("onArrowKey"); }
    void onScrollStart() override { record("onScrollStart"); }
    void onScrollEnd() override { record("onScrollEnd"); }
    void onWindowDragStart() override { record("onWindowDragStart"); }
    void onWindowDragEnd() override { record("onWindowDragEnd"); }
    void onElementBoundsChanged() override { record("onElementBoundsChanged"); }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& call : calls) result.push_back(call.name);
        return result;
    }

    std::vector<Call> calls;

private:
    void record(std::string name, std::optional<Event> event = std::nullopt, std::optional<Screen> screen = std::nullopt) {
        calls.push_back({std::move(name), platform::runtime::now(), std::move(event), std::move(screen)});
    }
};

}  // namespace Scribora::testing
