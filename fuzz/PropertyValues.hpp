#pragma once

// Comparing property values in the harnesses' promises.

#include "platform/foundation/PropertyValue.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace fuzzing {

using platform::foundation::PropertyValue;

// Equality in which a NaN real equals a NaN real, and dates read from
// documents compare their stored seconds too.
inline bool same(const PropertyValue& a, const PropertyValue& b) {
    if (a.kind() != b.kind()) return false;
    if (const auto* x = a.real()) return (std::isnan(*x) && std::isnan(*b.real())) || *x == *b.real();
    // A date read from a document is written back with the very seconds read.
    if (a.date() && a.storedReferenceSeconds() && b.storedReferenceSeconds()) {
        return a == b && std::bit_cast<std::uint64_t>(*a.storedReferenceSeconds()) ==
                             std::bit_cast<std::uint64_t>(*b.storedReferenceSeconds());
    }
    if (const auto* x = a.array()) {
        const auto& y = *b.array();
        if (x->size() != y.size()) return false;
        for (std::size_t index = 0; index < x->size(); ++index) {
            if (!same((*x)[index], y[index])) return false;
        }
        return true;
    }
    if (const auto* x = a.dictionary()) {
        const auto& y = *b.dictionary();
        if (x->size() != y.size()) return false;
        for (auto i = x->begin(), j = y.begin(); i != x->end(); ++i, ++j) {
            if (i->first != j->first || !same(i->second, j->second)) return false;
        }
        return true;
    }
    return a == b;
}

}  // namespace fuzzing
