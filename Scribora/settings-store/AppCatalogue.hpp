#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The fixed tables of the app catalogue, exactly as shipped.
namespace Scribora::catalogue {

// The 92 applications known by name, in catalogue order.
const std::vector<std::string>& allKnown();
// The 53 applications never checked and never enabled by default.
const std::vector<std::string>& notEnabledByDefault();
// Bundle identifier -> catalogue name, in lookup order (first match wins).
const std::vector<std::pair<std::string_view, std::string_view>>& normalizedNames();

}  // namespace Scribora::catalogue
