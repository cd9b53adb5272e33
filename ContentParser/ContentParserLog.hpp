#pragma once

#include "platform/foundation/Logger.hpp"

#include <string>

namespace ContentParser {

inline constexpr const char* kLogSubsystem = "org.merivox.MacParser.ContentParser";

// One logger per category, each made once on first use.
const platform::foundation::Logger& treeLogger();         // "ParsedTree"
const platform::foundation::Logger& textPartLogger();     // "TextPart"
const platform::foundation::Logger& contentParserLogger();  // "ContentParser"

}  // namespace ContentParser
