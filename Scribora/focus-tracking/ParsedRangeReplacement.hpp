#pragma once

// Writes a new text over a range of the checked (parsed) text of the focused
// element: the range is mapped to the element through the current parse, the
// application's replacer selects it, checks that it still holds the text
// being replaced and puts the new text over it. The paraphrasing controller
// writes its sentences through this until the correction helper takes the
// write over.

#include "ContentParser/TextPartType.hpp"
#include "platform/runtime/Task.hpp"

#include <optional>
#include <string>

namespace Scribora {

class AXMonitor;
class Checker;

// None on success, else the description of what failed; nothing is written
// when the focus, the parse or the mapping is missing.
platform::runtime::Task<std::optional<std::string>> replaceParsedRange(Checker& checker, AXMonitor& axMonitor,
                                                                       std::u16string newText,
                                                                       std::u16string replacedText,
                                                                       ContentParser::NSRange parsedRange);

}  // namespace Scribora
