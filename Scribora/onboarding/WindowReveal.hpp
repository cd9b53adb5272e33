#pragma once

// How the onboarding, launch and settings windows come up: built hidden, then
// shown after a short wait that a cancellation only cuts short.

#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>

namespace platform::appkit {
class Window;
}

namespace Scribora {

// A cancelled wait ends at once; the caller goes on all the same.
platform::runtime::Task<void> sleepIgnoringCancellation(platform::runtime::Duration duration);

// After `delay`, centres the window, makes it key and puts it in front, also
// while the application is not active. Nothing when it is gone or closed by then.
void revealWindowAfter(std::weak_ptr<platform::appkit::Window> window, platform::runtime::Duration delay);

}  // namespace Scribora
