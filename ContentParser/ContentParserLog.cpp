/*
 * Each logger is a function-local static, so it is built on the first call, even with several
 * threads calling, and its reference stays valid afterwards.
 */
#include "ContentParser/ContentParserLog.hpp"

namespace ContentParser {

using platform::foundation::Logger;

const Logger& treeLogger() {
    static const Logger logger(kLogSubsystem, "ParsedTree");
    return logger;
}

const Logger& textPartLogger() {
    static const Logger logger(kLogSubsystem, "TextPart");
    return logger;
}

const Logger& contentParserLogger() {
    static const Logger logger(kLogSubsystem, "ContentParser");
    return logger;
}

}  // namespace ContentParser
