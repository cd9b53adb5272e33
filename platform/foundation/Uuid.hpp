#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil identifier (all zero); use random() for a fresh one.
    constexpr Uuid() = default;
    explicit constexpr Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // A version 4 identifier from the secure random source.
    static Uuid random();
    // Accepts the 8-4-4-4-12 hexadecimal form in either case.
    static std::optional<Uuid> parse(std::string_view text);

    // Upper-case 8-4-4-4-12 form, e.g. "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    std::string uuidString() const;
    const Bytes& bytes() const { return bytes_; }

    friend constexpr auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    Bytes bytes_{};
};

}  // namespace platform::foundation

template <>
struct std::hash<platform::foundation::Uuid> {
    std::size_t operator()(const platform::foundation::Uuid& uuid) const noexcept {
        std::size_t value = 0;
        for (const auto byte : uuid.bytes()) value = value * 131 + byte;
        return value;
    }
};
