#pragma once

// Helpers for value types over an enum `T::Case` whose cases are numbered
// 0 ..< T::count, each with a string raw value:
//
//   constexpr auto kAllCases = allCasesOf<Language>();
//   std::optional<Language> Language::fromRawValue(std::string_view text) {
//       return caseWithRawValue(kAllCases, text);
//   }

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace platform::foundation {

// Every case, in the order of the enum.
template <class T>
constexpr std::array<T, T::count> allCasesOf() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<T, T::count>{T(static_cast<typename T::Case>(I))...};
    }(std::make_index_sequence<T::count>{});
}

// The first of `cases` whose rawValue() is `rawValue`; none otherwise.
template <class T, std::size_t N>
constexpr std::optional<T> caseWithRawValue(const std::array<T, N>& cases, std::string_view rawValue) {
    for (const auto& candidate : cases) {
        if (candidate.rawValue() == rawValue) return candidate;
    }
    return std::nullopt;
}

}  // namespace platform::foundation
