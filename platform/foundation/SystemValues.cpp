#include "platform/foundation/SystemValues.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/utsname.h>

namespace platform::foundation {

namespace {

std::mutex systemValuesMutex;
SystemValues::Facts systemValuesOverride;
std::atomic<int> systemValuesRegistryReads{0};

std::optional<std::string> machineIDAsUUID() {
    std::ifstream file("/etc/machine-id");
    std::string hex;
    if (!(file >> hex) || hex.size() != 32) return std::nullopt;
    if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); })) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text.push_back('-');
        text.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i]))));
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> systemValuesMacAddress(const std::filesystem::path& interface) {
    std::ifstream file(interface / "address");
    std::string text;
    if (!(file >> text) || text.size() != 17) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        try {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return bytes;
}

std::vector<NetworkInterface> readNetworkInterfaces() {
    std::vector<std::string> physical;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
        // Virtual interfaces (loopback, bridges, tunnels) have no device.
        if (std::filesystem::exists(entry.path() / "device", error)) physical.push_back(entry.path().filename());
    }
    std::sort(physical.begin(), physical.end());
    std::vector<NetworkInterface> interfaces;
    for (const auto& name : physical) {
        const auto path = std::filesystem::path("/sys/class/net") / name;
        const auto device = std::filesystem::canonical(path / "device", error).string();
        NetworkInterface interface;
        interface.bsdName = "en" + std::to_string(interfaces.size());
        interface.builtIn = device.find("/usb") == std::string::npos;
        if (auto address = systemValuesMacAddress(path)) interface.macAddress = std::move(*address);
        interfaces.push_back(std::move(interface));
    }
    return interfaces;
}

}  // namespace

std::optional<std::string> SystemValues::value(std::string_view name) {
    {
        std::lock_guard lock(systemValuesMutex);
        if (name == "kern.uuid" && systemValuesOverride.machineID) return systemValuesOverride.machineID;
        if (name == "hw.machine" && systemValuesOverride.machine) return systemValuesOverride.machine;
    }
    if (name == "kern.uuid") return machineIDAsUUID();
    if (name == "hw.machine") {
        utsname system{};
        if (::uname(&system) != 0) return std::nullopt;
        return std::string(system.machine);
    }
    return std::nullopt;
}

std::vector<NetworkInterface> SystemValues::networkInterfaces() {
    ++systemValuesRegistryReads;
    {
        std::lock_guard lock(systemValuesMutex);
        if (systemValuesOverride.interfaces) return *systemValuesOverride.interfaces;
    }
    return readNetworkInterfaces();
}

int SystemValues::networkInterfaceReads() { return systemValuesRegistryReads.load(); }

SystemValues::Override::Override(Facts facts) {
    std::lock_guard lock(systemValuesMutex);
    previous_ = systemValuesOverride;
    if (facts.machineID) systemValuesOverride.machineID = facts.machineID;
    if (facts.machine) systemValuesOverride.machine = facts.machine;
    if (facts.interfaces) systemValuesOverride.interfaces = facts.interfaces;
}

SystemValues::Override::~Override() {
    std::lock_guard lock(systemValuesMutex);
    systemValuesOverride = previous_;
}

}  // namespace platform::foundation
