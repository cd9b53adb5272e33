#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Scribora {

// The languages a user can declare as preferred; they steer language detection.
class PreferredUserLanguage {
public:
    // `or_`: "or" is a reserved word in C++; its raw value is still "or".
    enum Case : std::uint8_t {
        ak, am, an, ar, as, ast, be, bg, bm, bn, br, bs, ca, cs, cy, da, de, el, en, eo, es, et, eu, fa, fi,
        fj, fr, ga, gd, gl, gn, gu, ha, he, hi, hr, hu, hy, ia, id, ig, is, it, ja, kk, km, kn, ko, ku, ks,
        la, lg, lo, lt, lv, mg, mi, ml, mk, mn, mr, ms, my, nb, ne, nn, no, nl, nr, oc, or_, pa, pl, ps, pt,
        rm, ro, ru, rw, sa, si, sk, sl, so, sr, ss, st, sv, ta, te, th, tl, fil, tr, ts, tt, uk, ur, uz, ve,
        vi, yo, zh, zu,
    };
    static constexpr std::size_t count = 104;

    constexpr PreferredUserLanguage(Case value) : value_(value) {}
    // Exact and case-sensitive.
    static std::optional<PreferredUserLanguage> fromRawValue(std::string_view code);
    static const std::array<PreferredUserLanguage, count>& allCases();

    // The language code.
    std::string_view rawValue() const;
    // The language's name in that language.
    std::string_view name() const;

    constexpr Case value() const { return value_; }
    friend constexpr bool operator==(PreferredUserLanguage, PreferredUserLanguage) = default;

private:
    Case value_;
};

}  // namespace Scribora
