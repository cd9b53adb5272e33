#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace Scribora {

// The elements of every list, list after list, each in its order.
template <class T>
std::vector<T> flattened(const std::vector<std::vector<T>>& lists) {
    std::vector<T> all;
    for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// The texts without repeats, each at its first place (exact comparison).
inline std::vector<std::string> uniqued(const std::vector<std::string>& texts) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> unique;
    for (const auto& text : texts) {
        if (seen.insert(text).second) unique.push_back(text);
    }
    return unique;
}

}  // namespace Scribora
