/*
 * Stores header fields in a map ordered without regard to ASCII case, so lookups, replacements and
 * joins find a name in whatever case it was written.
 */
#include "platform/foundation/HTTPHeaderFields.hpp"

#include <algorithm>

namespace platform::foundation {
namespace {
// Independent of the locale; bytes outside A to Z pass unchanged.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return asciiLower(x) < asciiLower(y); });
}

HTTPHeaderFields::HTTPHeaderFields(std::initializer_list<std::pair<const std::string, std::string>> fields) {
    // Goes through set, so the last of several equal names wins.
    for (const auto& [name, value] : fields) set(name, value);
}

std::optional<std::string> HTTPHeaderFields::value(std::string_view name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

void HTTPHeaderFields::set(std::string_view name, std::optional<std::string> value) {
    // Erased first, because emplace would keep the old spelling and value.
    if (auto it = fields_.find(name); it != fields_.end()) fields_.erase(it);
    if (value) fields_.emplace(std::string(name), std::move(*value));
}

void HTTPHeaderFields::add(std::string_view name, std::string_view value) {
    auto it = fields_.find(name);
    if (it == fields_.end()) {
        fields_.emplace(std::string(name), std::string(value));
    } else {
        // The first spelling stays: "Accept: a" plus "accept: b" gives "Accept: a, b".
        it->second.append(", ").append(value);
    }
}

}  // namespace platform::foundation
