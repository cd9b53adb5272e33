#pragma once

// One pass of a hosted view tree as the screen sees it: either evaluated
// and laid out again (as after a state change), or drawn.

#include "platform/ui/Host.hpp"

#include <benchmark/benchmark.h>

namespace bench_support {

inline void evaluateOrDraw(platform::ui::ViewHost& host, bool draw) {
    if (draw) {
        benchmark::DoNotOptimize(host.render().pixels.data());
    } else {
        host.invalidate();
        host.update();
    }
}

}  // namespace bench_support
