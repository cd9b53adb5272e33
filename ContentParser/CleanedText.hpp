#pragma once

// The replacements that keep a native text's length while making it fit for
// checking: line separators (U+2028) and U+0005 become line feeds, inline
// objects (U+FFFC) a replacement of the parser's choice.

#include "platform/foundation/Regex.hpp"

#include <string>
#include <string_view>

namespace ContentParser {

// The parsers' `lineBreaksRegex`: the character class of U+2028 and U+0005.
platform::foundation::Regex makeLineBreaksRegex();

std::u16string cleanedText(std::u16string_view text, const platform::foundation::Regex& lineBreaksRegex,
                           std::u16string_view objectReplacement);

}  // namespace ContentParser
