#pragma once

namespace platform::foundation {

// What the user has let this process do in the system's privacy settings. The
// simulated system starts with the accessibility trust granted; tests and the
// demo switch it. The accessibility API and the global event monitors both
// read it, as they do on the platform.
class PrivacyAccess {
public:
    static bool isAccessibilityTrusted();
    static void setAccessibilityTrusted(bool trusted);
};

}  // namespace platform::foundation
