#pragma once

// Reads on the windows of the mail application.

#include "platform/accessibility/AXUIElement.hpp"

namespace ContentParser {

using platform::accessibility::AXUIElement;

class AXContentParserMail {
public:
    // Whether the element's window is a mail message window (composer or viewer).
    static bool isMessageWindow(const AXUIElement& element);
};

}  // namespace ContentParser
