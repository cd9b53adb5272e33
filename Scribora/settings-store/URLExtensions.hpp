#pragma once

#include "platform/foundation/URL.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// Whether any of `components` equals one of the URL's path components exactly.
bool containsAnyPathComponent(const platform::foundation::URL& url, const std::vector<std::string>& components);
inline bool containsPathComponent(const platform::foundation::URL& url, const std::vector<std::string>& components) {
    return containsAnyPathComponent(url, components);
}

// The query as name -> value, in query order: a later item replaces an earlier
// one, and an item without a value removes what its name held. None when the
// URL has no query; empty for a bare "?".
std::optional<std::map<std::string, std::string>> queryParameters(const platform::foundation::URL& url);

}  // namespace Scribora
