#pragma once

#include "platform/foundation/Json.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

// The base languages a user can name as mother tongue.
class SupportedLanguage {
public:
    enum Case : std::uint8_t { none, nl, en, fr, de, pt, es };
    static constexpr std::size_t count = 7;

    constexpr SupportedLanguage(Case value) : value_(value) {}
    // Exact and case-sensitive: "none", "nl", "en", "fr", "de", "pt", "es".
    static std::optional<SupportedLanguage> fromRawValue(std::string_view rawValue);
    static const std::array<SupportedLanguage, count>& allCases();

    std::string_view rawValue() const;
    // The English name; empty for `none`.
    std::string_view description() const;
    // The name the current locale gives the language, else the English name.
    std::string localizedName() const;

    constexpr Case value() const { return value_; }
    friend constexpr bool operator==(SupportedLanguage, SupportedLanguage) = default;

private:
    Case value_;
};

}  // namespace Scribora

// Coded as its raw value; any other text is corrupted data.
template <>
struct platform::foundation::json::Codec<Scribora::SupportedLanguage> {
    static Scribora::SupportedLanguage decode(const Json& value);
    static Json encode(Scribora::SupportedLanguage language) { return std::string(language.rawValue()); }
};

template <>
struct std::hash<Scribora::SupportedLanguage> {
    std::size_t operator()(Scribora::SupportedLanguage language) const noexcept { return language.value(); }
};
