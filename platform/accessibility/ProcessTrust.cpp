#include "platform/accessibility/ProcessTrust.hpp"

#include <atomic>

namespace platform::accessibility {

namespace {
std::atomic<bool> trusted{true};
std::atomic<int> prompts{0};
}  // namespace

bool AXIsProcessTrusted() { return trusted.load(); }

bool AXIsProcessTrustedWithOptions(bool prompt) {
    if (prompt && !trusted.load()) ++prompts;
    return trusted.load();
}

void ProcessTrust::setTrusted(bool value) { trusted = value; }
int ProcessTrust::promptCount() { return prompts.load(); }
void ProcessTrust::resetPromptCount() { prompts = 0; }

}  // namespace platform::accessibility
