#pragma once

namespace platform::appkit {

// The answer of a modal alert or panel, with the platform's numbers: an
// alert's buttons answer 1000, 1001, ... in the order they were added.
struct ModalResponse {
    long rawValue = 0;

    static constexpr long cancel = 0;
    static constexpr long ok = 1;
    static constexpr long alertFirstButtonReturn = 1000;
    static constexpr long alertSecondButtonReturn = 1001;
    static constexpr long alertThirdButtonReturn = 1002;

    constexpr ModalResponse() = default;
    constexpr ModalResponse(long raw) : rawValue(raw) {}
    constexpr bool operator==(const ModalResponse&) const = default;
};

}  // namespace platform::appkit
