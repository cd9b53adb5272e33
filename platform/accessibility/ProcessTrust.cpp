#include "platform/accessibility/ProcessTrust.hpp"

#include "platform/foundation/PrivacyAccess.hpp"

#include <atomic>

namespace platform::accessibility {

namespace {
std::atomic<int> prompts{0};
}  // namespace

using foundation::PrivacyAccess;

bool AXIsProcessTrusted() { return PrivacyAccess::isAccessibilityTrusted(); }

bool AXIsProcessTrustedWithOptions(bool prompt) {
    const bool trusted = PrivacyAccess::isAccessibilityTrusted();
    if (prompt && !trusted) ++prompts;
    return trusted;
}

void ProcessTrust::setTrusted(bool value) { PrivacyAccess::setAccessibilityTrusted(value); }
int ProcessTrust::promptCount() { return prompts.load(); }
void ProcessTrust::resetPromptCount() { prompts = 0; }

}  // namespace platform::accessibility
