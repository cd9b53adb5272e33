#pragma once

// Facts about the machine and the installation, each read once per process.

#include <optional>
#include <string>

namespace Scribora {

class SystemInfoHelper {
public:
    static SystemInfoHelper& shared();

    // The machine's system identifier ("kern.uuid").
    const std::string& systemGUID();
    // "arm64", "x86_64" ("hw.machine").
    const std::string& osArchitecture();
    // The system's own version text.
    const std::string& osVersion();
    // "macOS Sonoma" for 14; "macOS Unknown Version" for a release not named here.
    const std::string& osName();
    const std::string& appVersion();
    // The built-in network interface's address in lower-case colon pairs;
    // none when there is none. Searched once, also when absent.
    const std::optional<std::string>& macAddress();

    // The marketing name for a major version.
    static std::string marketingName(int majorVersion);

    // A fresh helper, for tests (the shared one keeps what it read).
    SystemInfoHelper() = default;

private:
    std::optional<std::string> systemGUID_;
    std::optional<std::string> osArchitecture_;
    std::optional<std::string> osVersion_;
    std::optional<std::string> osName_;
    std::optional<std::string> appVersion_;
    std::optional<std::optional<std::string>> macAddress_;
};

}  // namespace Scribora
