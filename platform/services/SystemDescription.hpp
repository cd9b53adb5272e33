#pragma once

#include <string>

namespace platform::services {

// What the outside clients may say about the machine: the OS and the
// architecture, nothing that identifies it.
struct SystemDescription {
    std::string osName;
    std::string osVersion;
    std::string architecture;
};

SystemDescription currentSystemDescription();

}  // namespace platform::services
