#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <functional>
#include <string_view>

namespace MXCore {

// The languages the engine can translate between, in the engine's order.
class TranslationLanguage {
public:
    // `or_`: "or" is a reserved word in C++; its raw value is still "or".
    enum Case : std::uint8_t {
        de, fr, es, en, pt, nl, af, ar, as, bn, bs, ceb, cs, da, el, fa, fi, gu, he, hi, hr, hu, id, it, ja,
        kn, ko, ml, mr, ms, ne, no, or_, pa, pl, ro, ru, sa, sl, sr, sv, ta, te, th, tl, tr, uk, ur, vi, zh,
    };
    static constexpr std::size_t count = 50;

    constexpr TranslationLanguage(Case value) : value_(value) {}
    // By English name, case-sensitive.
    static std::optional<TranslationLanguage> fromRawValue(std::string_view rawValue);
    static const std::array<TranslationLanguage, count>& allCases();

    // The English name ("German", "French", ...), which is also its identity
    // (no `id()` member: `id` is the Indonesian case).
    std::string_view rawValue() const;
    // The language code ("de", "fr", ..., "ceb").
    std::string_view code() const;

    constexpr Case value() const { return value_; }
    friend constexpr bool operator==(TranslationLanguage, TranslationLanguage) = default;

private:
    Case value_;
};

}  // namespace MXCore

template <>
struct std::hash<MXCore::TranslationLanguage> {
    std::size_t operator()(MXCore::TranslationLanguage language) const noexcept {
        return std::hash<std::string_view>()(language.rawValue());
    }
};
