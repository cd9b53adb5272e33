#include "Scribora/settings-store/SystemInfo.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"

namespace Scribora {

namespace {

int majorVersion() {
    static const int major = platform::foundation::ProcessEnvironment::shared().operatingSystemVersion().majorVersion;
    return major;
}

}  // namespace

bool isMacOS13OrLater() { return majorVersion() > 12; }

bool isMacOS14OrLater() { return majorVersion() > 13; }

const std::string& operatingSystemVersionText() {
    static const std::string text = platform::foundation::ProcessEnvironment::shared().operatingSystemVersionString();
    return text;
}

}  // namespace Scribora
