#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// Reads a string table in the "key" = "value"; form: quoted or bare words,
// backslash escapes (\n, \t, \", \\, \Uxxxx), /* */ and // comments, and a
// "key"; entry whose value is its key. The bytes are UTF-8 or UTF-16 with a
// byte-order mark. None when the text does not follow the form.
std::optional<std::map<std::string, std::string>> parseStringsFile(std::string_view bytes);

}  // namespace platform::foundation
