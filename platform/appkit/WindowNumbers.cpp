#include "platform/appkit/WindowNumbers.hpp"

#include <algorithm>
#include <atomic>

namespace platform::appkit {

namespace {
std::atomic<std::uint32_t> nextNumber{100};
}  // namespace

std::uint32_t WindowNumbers::next() { return nextNumber++; }

void WindowNumbers::reserve(std::uint32_t number) {
    std::uint32_t current = nextNumber.load();
    while (current <= number && !nextNumber.compare_exchange_weak(current, number + 1)) {
    }
}

}  // namespace platform::appkit
