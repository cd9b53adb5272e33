#include "Scribora/settings-store/SystemInfo.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"

namespace Scribora {

namespace {

// Read at each use: a test may stand for another system at any time.
int majorVersion() { return platform::foundation::ProcessEnvironment::shared().operatingSystemVersion().majorVersion; }

}  // namespace

bool isMacOS13OrLater() { return majorVersion() > 12; }

bool isMacOS14OrLater() { return majorVersion() > 13; }

const std::string& operatingSystemVersionText() {
    static const std::string text = platform::foundation::ProcessEnvironment::shared().operatingSystemVersionString();
    return text;
}

}  // namespace Scribora
