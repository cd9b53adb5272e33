#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform::foundation {

struct OperatingSystemVersion {
    int majorVersion = 0;
    int minorVersion = 0;
    int patchVersion = 0;
    friend bool operator==(const OperatingSystemVersion&, const OperatingSystemVersion&) = default;
};

// Facts about the running process: its environment, the user it runs for and
// the operating system. Tests replace any of them with a
// ProcessEnvironment::Override.
class ProcessEnvironment {
public:
    using Variables = std::map<std::string, std::string>;

    // What a test puts in place of the real facts; a field left empty keeps the real one.
    struct Facts {
        std::optional<Variables> environment = std::nullopt;
        std::optional<std::string> userName = std::nullopt;
        std::optional<std::string> fullUserName = std::nullopt;
        std::optional<std::string> operatingSystemName = std::nullopt;
        std::optional<OperatingSystemVersion> operatingSystemVersion = std::nullopt;
        std::optional<std::string> operatingSystemVersionString = std::nullopt;
    };

    // Installs its facts for its lifetime; overrides nest.
    class Override {
    public:
        explicit Override(Facts facts);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Facts previous_;
    };

    static ProcessEnvironment& shared();

    // The process's variables, read once at first use.
    Variables environment() const;
    std::optional<std::string> variable(const std::string& name) const;
    // True exactly when the variable isTesting is "true".
    bool isTesting() const;

    // The login name and the full name of the user the process runs for.
    std::string userName() const;
    std::string fullUserName() const;

    // The desktop system the applications run on, as they see it: its name,
    // version and the human-readable version text (version and build).
    std::string operatingSystemName() const;
    OperatingSystemVersion operatingSystemVersion() const;
    std::string operatingSystemVersionString() const;
    bool isOperatingSystemAtLeast(const OperatingSystemVersion& version) const;
};

}  // namespace platform::foundation
