#pragma once

// What the user has selected in the focused text field of another
// application, in the coordinates of the checker's parsed text; and the start
// of the smart reply for the focused Mail window. Main thread only.

#include "ContentParser/TextPart.hpp"
#include "platform/foundation/Logger.hpp"

#include <cstdint>
#include <optional>

namespace Scribora {

class AXMonitor;
class Checker;

struct ParsedSelection {
    // Location and length in UTF-16 units of the parsed text.
    ContentParser::NSRange range;
    ContentParser::TextPart startTextPart;
    // The same part as `startTextPart` when one part holds the whole selection.
    ContentParser::TextPart endTextPart;
    // 0, or minus the emoji taken off the length; `range` already carries it.
    std::int64_t lengthAdjustment = 0;
};

class UserSelectionHelper {
public:
    // Created on first use and kept until the process ends.
    static UserSelectionHelper& shared();
    UserSelectionHelper(Checker& checker, AXMonitor& axMonitor);
    UserSelectionHelper(const UserSelectionHelper&) = delete;
    UserSelectionHelper& operator=(const UserSelectionHelper&) = delete;

    // None, with a log line, without a usable selection. Offsets are those of
    // the checker's current parsed tree, however old it is.
    std::optional<ParsedSelection> calculateCurrentParsedSelection() const;

    // Analyses the focused Mail thread, or generates the reply once its
    // questions came back empty.
    void triggerMailSmartReply() const;

private:
    platform::foundation::Logger log_;
    Checker& checker_;
    AXMonitor& axMonitor_;
};

}  // namespace Scribora
