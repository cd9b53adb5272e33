#include "accessibility-extensions/AXLog.hpp"

namespace AccessibilityExtensions {

const platform::foundation::Logger& logger() {
    static const platform::foundation::Logger instance("org.merivox.MacParser.AccessibilityExtension", "AXUIElement");
    return instance;
}

}  // namespace AccessibilityExtensions
