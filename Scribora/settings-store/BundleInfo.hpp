#pragma once

#include "platform/foundation/Bundle.hpp"

#include <cstdint>
#include <string>

namespace Scribora {

// What the system reads of a bundle's Info.plist; each read is fresh.
// "CFBundleName", else "Unknown".
std::string appName(const platform::foundation::Bundle& bundle);
// "CFBundleShortVersionString", else "UNKNOWN" (which reads as no version).
std::string appVersion(const platform::foundation::Bundle& bundle);
// "CFBundleVersion" read as a whole number; 0 when missing or unreadable.
std::int64_t buildNumber(const platform::foundation::Bundle& bundle);
// Whether `bundle` is the same as or newer than `other`: by version, then by
// build number. A bundle without a readable version is never the newer one.
bool isSameOrNewerVersion(const platform::foundation::Bundle& bundle, const platform::foundation::Bundle& other);
// Whether the bundle's path starts with the user's or the machine's
// applications folder (a plain text prefix).
bool isInApplicationsFolder(const platform::foundation::Bundle& bundle);

}  // namespace Scribora
