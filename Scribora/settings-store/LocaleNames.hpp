#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

// The name a locale (the current one without `inLocale`) gives the language
// of `localeIdentifier` ("de" -> "German" in an English locale); nullopt when
// the locale knows none.
std::optional<std::string> languageDisplayName(std::string_view localeIdentifier,
                                               std::optional<std::string_view> inLocale = std::nullopt);

// The language part of a locale identifier ("de_AT" -> "de", "en-GB" -> "en");
// nullopt when it has none.
std::optional<std::string> localeLanguageCode(std::string_view localeIdentifier);

}  // namespace Scribora
