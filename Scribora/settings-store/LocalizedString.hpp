#pragma once

#include <string>
#include <string_view>

namespace Scribora {

// The text of `key` in the main bundle's default string table, looked up on
// first use and kept for the process.
const std::string& localizedString(std::string_view key);

}  // namespace Scribora
