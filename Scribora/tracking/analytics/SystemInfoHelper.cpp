#include "Scribora/tracking/analytics/SystemInfoHelper.hpp"

#include "Scribora/settings-store/BundleInfo.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/SystemValues.hpp"

#include <cstdio>

namespace Scribora {

namespace foundation = platform::foundation;

namespace {

// The built-in en0, the built-in en1, then an en0 on USB.
std::optional<std::string> builtInInterfaceAddress() {
    const auto interfaces = foundation::SystemValues::networkInterfaces();
    const std::pair<const char*, bool> wanted[] = {{"en0", true}, {"en1", true}, {"en0", false}};
    for (const auto& [name, builtIn] : wanted) {
        for (const auto& interface : interfaces) {
            if (interface.bsdName != name || interface.builtIn != builtIn) continue;
            if (interface.macAddress.empty()) return std::nullopt;
            std::string text;
            for (const auto byte : interface.macAddress) {
                char pair[3];
                std::snprintf(pair, sizeof pair, "%02x", byte);
                if (!text.empty()) text += ':';
                text += pair;
            }
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace

SystemInfoHelper& SystemInfoHelper::shared() {
    static SystemInfoHelper helper;
    return helper;
}

const std::string& SystemInfoHelper::systemGUID() {
    if (!systemGUID_) systemGUID_ = foundation::SystemValues::value("kern.uuid").value_or("");
    return *systemGUID_;
}

const std::string& SystemInfoHelper::osArchitecture() {
    if (!osArchitecture_) osArchitecture_ = foundation::SystemValues::value("hw.machine").value_or("");
    return *osArchitecture_;
}

const std::string& SystemInfoHelper::osVersion() {
    if (!osVersion_) osVersion_ = foundation::ProcessEnvironment::shared().operatingSystemVersionString();
    return *osVersion_;
}

const std::string& SystemInfoHelper::osName() {
    if (!osName_) osName_ = marketingName(foundation::ProcessEnvironment::shared().operatingSystemVersion().majorVersion);
    return *osName_;
}

const std::string& SystemInfoHelper::appVersion() {
    if (!appVersion_) appVersion_ = Scribora::appVersion(foundation::Bundle::main());
    return *appVersion_;
}

const std::optional<std::string>& SystemInfoHelper::macAddress() {
    if (!macAddress_) macAddress_ = builtInInterfaceAddress();
    return *macAddress_;
}

std::string SystemInfoHelper::marketingName(int majorVersion) {
    switch (majorVersion) {
    case 11: return "macOS Big Sur";
    case 12: return "macOS Monterey";
    case 13: return "macOS Ventura";
    case 14: return "macOS Sonoma";
    case 15: return "macOS Sequoia";
    default: return "macOS Unknown Version";
    }
}

}  // namespace Scribora
