#pragma once

#include <chrono>
#include <functional>

namespace test_support {

// Polls `condition` in real time until it holds or `limit` passed: for what
// another process brings about, where no virtual clock reaches.
bool becomesTrueWithin(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(20));

// Quits the application `pid` as a user at its terminal does: Control-C, and
// again while it runs, since with its Dock icon showing a quit only hides the
// icon. True once `ended` holds, false if it still runs after `limit`.
bool quitsOnControlC(int pid, const std::function<bool()>& ended,
                     std::chrono::milliseconds limit = std::chrono::seconds(90));

}  // namespace test_support
