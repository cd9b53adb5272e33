#pragma once

// Named system values and the registry of network interfaces, read from the
// machine; tests put their own in place with SystemValues::Override.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::foundation {

// One physical network interface, as the registry lists it.
struct NetworkInterface {
    // "en0", "en1", ... in the order of the machine's interface names.
    std::string bsdName;
    // Not on USB.
    bool builtIn = true;
    std::vector<std::uint8_t> macAddress;
};

class SystemValues {
public:
    // "kern.uuid" (the machine identifier written as a UUID) and "hw.machine"
    // (the architecture); none for another name or an unreadable value.
    static std::optional<std::string> value(std::string_view name);
    // The physical interfaces under /sys/class/net.
    static std::vector<NetworkInterface> networkInterfaces();
    // How many times the registry was read in this process.
    static int networkInterfaceReads();

    struct Facts {
        std::optional<std::string> machineID = std::nullopt;
        std::optional<std::string> machine = std::nullopt;
        std::optional<std::vector<NetworkInterface>> interfaces = std::nullopt;
    };
    // Installs its facts for its lifetime; a field left empty keeps the real one.
    class Override {
    public:
        explicit Override(Facts facts);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Facts previous_;
    };
};

}  // namespace platform::foundation
