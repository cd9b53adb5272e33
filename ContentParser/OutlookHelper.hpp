#pragma once

// Where the quoted earlier messages start in a reply: the header block that
// a mail client writes above a quoted message, in English, German, French,
// Spanish, Portuguese and Dutch, or a signature delimiter line.

#include "platform/foundation/Regex.hpp"

#include <string>
#include <string_view>

namespace ContentParser {

struct OutlookHelper {
    platform::foundation::Regex signature;
    platform::foundation::Regex regexEN;
    platform::foundation::Regex regexDE;
    platform::foundation::Regex regexFR;
    platform::foundation::Regex regexES;
    platform::foundation::Regex regexPT;
    platform::foundation::Regex regexNL;

    OutlookHelper();

    // The text before the earliest quoted header of any language; without
    // one, before the first signature line; else the whole text.
    std::u16string replyBody(std::u16string_view text) const;
};

}  // namespace ContentParser
