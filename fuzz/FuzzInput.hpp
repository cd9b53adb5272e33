#pragma once

// Cuts one fuzzing input into the pieces a harness needs, the same way on
// every run, so that a saved input replays the same calls.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return rest_.empty(); }
    std::size_t remaining() const { return rest_.size(); }

    // Up to the next line feed (dropped), or all that is left.
    std::string_view line() {
        const auto end = rest_.find('\n');
        const auto taken = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return taken;
    }
    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }
    // Eight bytes, little end first (missing bytes are zero).
    std::uint64_t word() {
        std::uint64_t value = 0;
        for (int index = 0; index < 8; ++index) value |= static_cast<std::uint64_t>(byte()) << (8 * index);
        return value;
    }
    std::string_view bytes(std::size_t count) {
        const auto taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }
    std::string_view rest() {
        const auto taken = rest_;
        rest_ = {};
        return taken;
    }

private:
    std::string_view rest_;
};

// Stops the run as a finding: a harness's check of a promise the code makes.
[[noreturn]] inline void violated(const char* promise) {
    std::fprintf(stderr, "fuzz harness: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzzing
