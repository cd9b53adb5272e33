#pragma once

#include <chrono>
#include <functional>

namespace test_support {

// Polls `condition` in real time until it holds or `limit` passed: for what
// another process brings about, where no virtual clock reaches.
bool becomesTrueWithin(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace test_support
