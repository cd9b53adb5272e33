#pragma once

// The applications running as processes of this root: each registers its
// process id, bundle identifier and bundle path in a table under the root
// (system/processes/), so that another application of the root sees it
// among the workspace's running applications and can ask it to quit.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

struct ApplicationProcess {
    int processIdentifier = 0;
    std::optional<std::string> bundleIdentifier;
    std::filesystem::path bundlePath;
};

class ApplicationProcesses {
public:
    // Registers this process until the registration ends. An entry left by
    // a process that ended without ending it is never listed.
    class Registration {
    public:
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        friend class ApplicationProcesses;
        explicit Registration(std::filesystem::path entry) : entry_(std::move(entry)) {}
        std::filesystem::path entry_;
    };
    static std::unique_ptr<Registration> registerCurrentProcess(const std::optional<std::string>& bundleIdentifier,
                                                                const std::filesystem::path& bundlePath);

    // The registered processes that still run, this one excluded.
    static std::vector<ApplicationProcess> others();
};

}  // namespace platform::appkit
