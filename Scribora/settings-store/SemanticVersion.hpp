#pragma once

#include "platform/foundation/Json.hpp"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

// A version of three signed numbers. No pre-release or build metadata: the
// texts this reads come from bundles and remote documents that carry none, and
// anything unreadable is skipped rather than rejected.
struct SemanticVersion {
    std::int64_t major = 0;
    std::int64_t minor = 0;
    std::int64_t patch = 0;

    // Thrown when not one number can be read from the text.
    class ParseError : public platform::foundation::json::DecodingError {
    public:
        explicit ParseError(std::string_view input);
        // "Can't parse version string: " followed by the input.
        const std::string& debugDescription() const { return description_; }
        const char* what() const noexcept override { return description_.c_str(); }

    private:
        std::string description_;
    };

    SemanticVersion() = default;
    SemanticVersion(std::int64_t major, std::int64_t minor, std::int64_t patch)
        : major(major), minor(minor), patch(patch) {}

    // "1.2.3" -> 1.2.3; "2" -> 2.0.0; pieces that are no whole number are
    // skipped, so "v1.2.3" reads 2.3.0. Throws ParseError.
    static SemanticVersion parse(std::string_view text);

    // "1.2.3"; also how a version appears in log lines.
    std::string description() const;
    std::string debugDescription() const { return description(); }

    friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
    friend std::strong_ordering operator<=>(const SemanticVersion&, const SemanticVersion&) = default;
};

// Reads a whole decimal number with an optional sign ("+7", "-1"), nothing else
// and within 64 bits; nullopt otherwise.
std::optional<std::int64_t> parseWholeDecimal(std::string_view text);

}  // namespace Scribora

// Decodes from a JSON string (any other JSON type is a type mismatch); versions
// are only ever read from documents, never written.
template <>
struct platform::foundation::json::Codec<Scribora::SemanticVersion> {
    static Scribora::SemanticVersion decode(const Json& value) {
        return Scribora::SemanticVersion::parse(Codec<std::string>::decode(value));
    }
};
