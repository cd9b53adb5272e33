#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

// The name the current locale gives the language of `localeIdentifier` ("de"
// -> "German" in an English locale); nullopt when the locale knows none.
std::optional<std::string> languageDisplayName(std::string_view localeIdentifier);

// The language part of a locale identifier ("de_AT" -> "de", "en-GB" -> "en");
// nullopt when it has none.
std::optional<std::string> localeLanguageCode(std::string_view localeIdentifier);

}  // namespace Scribora
