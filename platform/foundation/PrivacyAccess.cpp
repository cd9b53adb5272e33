#include "platform/foundation/PrivacyAccess.hpp"

#include <atomic>

namespace platform::foundation {

namespace {
std::atomic<bool> accessibilityTrusted{true};
}  // namespace

bool PrivacyAccess::isAccessibilityTrusted() { return accessibilityTrusted.load(); }

void PrivacyAccess::setAccessibilityTrusted(bool trusted) { accessibilityTrusted = trusted; }

}  // namespace platform::foundation
