#include "platform/foundation/ProcessEnvironment.hpp"

#include <mutex>
#include <tuple>

#include <pwd.h>
#include <unistd.h>

extern char** environ;

namespace platform::foundation {

namespace {

// The simulated desktop's system, which the applications run on.
constexpr const char* kOperatingSystemName = "macOS";
constexpr OperatingSystemVersion kOperatingSystemVersion{14, 5, 0};
constexpr const char* kOperatingSystemVersionString = "Version 14.5 (Build 23F79)";

std::mutex factsMutex;
ProcessEnvironment::Facts& installedFacts() {
    static ProcessEnvironment::Facts facts;
    return facts;
}

template <class T>
std::optional<T> overridden(std::optional<T> ProcessEnvironment::Facts::*field) {
    std::lock_guard lock(factsMutex);
    return installedFacts().*field;
}

const ProcessEnvironment::Variables& realEnvironment() {
    static const ProcessEnvironment::Variables variables = [] {
        ProcessEnvironment::Variables read;
        for (char** entry = environ; entry && *entry; ++entry) {
            const std::string text = *entry;
            const auto equals = text.find('=');
            if (equals != std::string::npos) read.emplace(text.substr(0, equals), text.substr(equals + 1));
        }
        return read;
    }();
    return variables;
}

const passwd* userEntry() { return ::getpwuid(::geteuid()); }

}  // namespace

ProcessEnvironment::Override::Override(Facts facts) {
    std::lock_guard lock(factsMutex);
    Facts& installed = installedFacts();
    previous_ = installed;
    if (facts.environment) installed.environment = std::move(facts.environment);
    if (facts.userName) installed.userName = std::move(facts.userName);
    if (facts.fullUserName) installed.fullUserName = std::move(facts.fullUserName);
    if (facts.operatingSystemName) installed.operatingSystemName = std::move(facts.operatingSystemName);
    if (facts.operatingSystemVersion) installed.operatingSystemVersion = facts.operatingSystemVersion;
    if (facts.operatingSystemVersionString)
        installed.operatingSystemVersionString = std::move(facts.operatingSystemVersionString);
}

ProcessEnvironment::Override::~Override() {
    std::lock_guard lock(factsMutex);
    installedFacts() = std::move(previous_);
}

ProcessEnvironment& ProcessEnvironment::shared() {
    static ProcessEnvironment environment;
    return environment;
}

ProcessEnvironment::Variables ProcessEnvironment::environment() const {
    if (auto replaced = overridden(&Facts::environment)) return *replaced;
    return realEnvironment();
}

std::optional<std::string> ProcessEnvironment::variable(const std::string& name) const {
    const Variables variables = environment();
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
}

bool ProcessEnvironment::isTesting() const { return variable("isTesting") == "true"; }

std::string ProcessEnvironment::userName() const {
    if (auto replaced = overridden(&Facts::userName)) return *replaced;
    if (const passwd* entry = userEntry(); entry && entry->pw_name) return entry->pw_name;
    if (auto user = variable("USER")) return *user;
    return variable("LOGNAME").value_or(std::string());
}

std::string ProcessEnvironment::fullUserName() const {
    if (auto replaced = overridden(&Facts::fullUserName)) return *replaced;
    const passwd* entry = userEntry();
    if (!entry || !entry->pw_gecos) return std::string();
    // The comment field holds the full name first, then comma-separated extras.
    const std::string gecos = entry->pw_gecos;
    return gecos.substr(0, gecos.find(','));
}

std::string ProcessEnvironment::operatingSystemName() const {
    return overridden(&Facts::operatingSystemName).value_or(kOperatingSystemName);
}

OperatingSystemVersion ProcessEnvironment::operatingSystemVersion() const {
    return overridden(&Facts::operatingSystemVersion).value_or(kOperatingSystemVersion);
}

std::string ProcessEnvironment::operatingSystemVersionString() const {
    return overridden(&Facts::operatingSystemVersionString).value_or(kOperatingSystemVersionString);
}

bool ProcessEnvironment::isOperatingSystemAtLeast(const OperatingSystemVersion& version) const {
    const auto running = operatingSystemVersion();
    return std::tie(running.majorVersion, running.minorVersion, running.patchVersion) >=
           std::tie(version.majorVersion, version.minorVersion, version.patchVersion);
}

}  // namespace platform::foundation
