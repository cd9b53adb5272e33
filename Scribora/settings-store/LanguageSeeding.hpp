#pragma once

#include "platform/runtime/Task.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

// The languages the geo-IP lookup reports for the user's location; none when
// the lookup failed (it reports its own failures).
using GeoIpLanguagesLookup = std::function<platform::runtime::Task<std::optional<std::vector<std::string>>>()>;

// Sets the mother tongue from the locale ("de_CH" -> de) when none (or none
// known) is stored, for German, French and English only.
void initializeMotherTongueIfNeeded(std::string_view localeIdentifier);

// At start: seeds the mother tongue, and when no preferred languages are
// stored starts the background seeding of English, the locale's language and
// the geo-IP languages, followed by the language variants from the system's
// preferred languages. Returns the seeding task when one was started; nothing
// needs to wait for it.
std::optional<platform::runtime::Task<void>> initializeLanguagesIfNeeded(
    std::string_view localeIdentifier, GeoIpLanguagesLookup geoIpLanguages,
    std::vector<std::string> systemPreferredLanguages);

}  // namespace Scribora
