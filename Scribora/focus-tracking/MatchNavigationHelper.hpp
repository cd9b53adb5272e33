#pragma once

// Brings a match, or any range of the parsed text, into view in the other
// application: when the range is not already inside the editor's frame, the
// caret is moved there so that the application scrolls, then the underlines
// are repositioned. Main thread only.

#include "ContentParser/TextPart.hpp"
#include "MXCore/TextError.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <cstdint>
#include <optional>

namespace Scribora {

class AXMonitor;
class Checker;
class KeyInputManager;

class MatchNavigationHelper {
public:
    // Created on first use and kept until the process ends.
    static MatchNavigationHelper& shared();
    MatchNavigationHelper(Checker& checker, AXMonitor& axMonitor, KeyInputManager& keyInputManager);
    MatchNavigationHelper(const MatchNavigationHelper&) = delete;
    MatchNavigationHelper& operator=(const MatchNavigationHelper&) = delete;

    platform::runtime::Task<void> scrollToMatch(MXCore::TextError match, bool evenIfVisible);
    // Without a text part, the first part of the current parse holding the range.
    platform::runtime::Task<void> scrollToParsedTextLocation(std::int64_t location, std::int64_t length,
                                                             std::optional<ContentParser::TextPart> textPart,
                                                             bool evenIfVisible);
    // Puts the caret at `location` of the element's own text.
    platform::runtime::Task<void> scrollToElementLocation(std::int64_t location,
                                                          ContentParser::AXUIElement element);

private:
    platform::foundation::Logger log_;
    Checker& checker_;
    AXMonitor& axMonitor_;
    KeyInputManager& keyInputManager_;
};

}  // namespace Scribora
