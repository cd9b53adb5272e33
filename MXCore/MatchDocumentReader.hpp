#pragma once

// Reads one match document of the engine straight from its JSON text, without
// a parsed tree in between: a long text's check gives hundreds of matches, and
// building and walking a tree for each cost more than the lint of the text.
//
// It reads the shapes the engine writes, as strictly as the record decoders
// do. Anything else (malformed JSON, text that is not UTF-8, a missing or null
// required member, a member of another type, a negative start or length, and
// also a duplicate or unknown member, an escaped member name, a number with a
// fraction or exponent) gives nullopt: the caller then leaves the text to the
// strict decoder, which reads what is valid and reports what is not.

#include "MXCore/TextError.hpp"

#include <optional>
#include <string_view>

namespace MXCore {

std::optional<TextError> readMatchDocument(std::string_view json);

}  // namespace MXCore
