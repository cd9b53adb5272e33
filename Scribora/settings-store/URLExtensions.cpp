/*
 * Answers two questions about a URL: whether its path holds one of several components, and what
 * its query says by name.
 */
#include "Scribora/settings-store/URLExtensions.hpp"

#include "platform/foundation/URLComponents.hpp"

#include <algorithm>

namespace Scribora {

namespace foundation = platform::foundation;

// Compares whole components: "doc" does not match "/docs/a". An empty list of components gives
// false.
bool containsAnyPathComponent(const foundation::URL& url, const std::vector<std::string>& components) {
    const auto pathComponents = url.pathComponents();
    return std::any_of(components.begin(), components.end(), [&](const std::string& component) {
        return std::find(pathComponents.begin(), pathComponents.end(), component) != pathComponents.end();
    });
}

std::optional<std::map<std::string, std::string>> queryParameters(const foundation::URL& url) {
    const auto items = foundation::URLComponents(url, true).queryItems();
    if (!items) return std::nullopt;
    std::map<std::string, std::string> parameters;
    for (const auto& item : *items) {
        // Order decides: "a=1&b=2&a" leaves only b, while "a&a=1" leaves a as 1.
        if (item.value) parameters[item.name] = *item.value;
        else parameters.erase(item.name);
    }
    return parameters;
}

}  // namespace Scribora
