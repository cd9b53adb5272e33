#pragma once

// The display's refresh: a callback once per frame, 60 frames a second, on
// the main loop, while the link runs. Frames are counted from the start, so
// the cadence does not drift; frames missed while the main loop was busy are
// skipped, not delivered late in a burst. Main thread only.

#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::appkit {

class DisplayLink {
public:
    static constexpr int kFramesPerSecond = 60;

    explicit DisplayLink(std::function<void()> onFrame);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    // The first frame comes one frame interval after the start.
    void start();
    void stop();
    bool isRunning() const;
    // Frames delivered since the link was made.
    std::uint64_t frameCount() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform::appkit
