#pragma once

namespace platform::accessibility {

// Whether the user has let this process use the accessibility API. The
// simulated system starts trusted; tests and the demo switch it.
bool AXIsProcessTrusted();
// With `prompt` the system would ask the user; here the prompt is only counted.
bool AXIsProcessTrustedWithOptions(bool prompt);

class ProcessTrust {
public:
    static void setTrusted(bool trusted);
    static int promptCount();
    static void resetPromptCount();
};

}  // namespace platform::accessibility
