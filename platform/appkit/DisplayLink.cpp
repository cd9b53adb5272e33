#include "platform/appkit/DisplayLink.hpp"

namespace platform::appkit {

namespace {

// When frame `index` of a run that started at `start` is due; whole
// nanoseconds from the start, so sixty frames take exactly one second.
runtime::Instant frameDue(runtime::Instant start, std::uint64_t index) {
    const auto nanoseconds = static_cast<std::int64_t>(index) * 1'000'000'000 / DisplayLink::kFramesPerSecond;
    return start + runtime::Duration(nanoseconds);
}

}  // namespace

struct DisplayLink::State : std::enable_shared_from_this<DisplayLink::State> {
    std::function<void()> onFrame;
    bool running = false;
    runtime::Instant start{};
    std::uint64_t nextIndex = 0;
    std::uint64_t delivered = 0;
    runtime::TimerId pending = 0;

    void schedule() {
        const auto due = frameDue(start, nextIndex);
        std::weak_ptr<State> weak = weak_from_this();
        pending = runtime::Executor::main().postAt(due, [weak] {
            if (auto self = weak.lock()) self->frame();
        });
    }

    void frame() {
        pending = 0;
        if (!running) return;
        ++delivered;
        auto keepAlive = shared_from_this();
        onFrame();
        if (!running || pending != 0) return;  // stopped, or started afresh by the callback
        // Skip the frames whose time passed while this one ran.
        const auto current = runtime::now();
        ++nextIndex;
        while (frameDue(start, nextIndex) <= current) ++nextIndex;
        schedule();
    }

    void cancel() {
        if (pending) runtime::Executor::cancelTimer(pending);
        pending = 0;
    }
};

DisplayLink::DisplayLink(std::function<void()> onFrame) : state_(std::make_shared<State>()) {
    state_->onFrame = std::move(onFrame);
}

DisplayLink::~DisplayLink() {
    state_->running = false;
    state_->cancel();
}

void DisplayLink::start() {
    if (state_->running) return;
    state_->running = true;
    state_->start = runtime::now();
    state_->nextIndex = 1;
    state_->schedule();
}

void DisplayLink::stop() {
    state_->running = false;
    state_->cancel();
}

bool DisplayLink::isRunning() const { return state_->running; }

std::uint64_t DisplayLink::frameCount() const { return state_->delivered; }

}  // namespace platform::appkit
