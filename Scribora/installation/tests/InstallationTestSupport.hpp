#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace installation_tests {

struct AppBundleSpec {
    std::string version = "2.5.0";
    std::optional<std::string> build = std::string("100");
    std::string identifier = "com.scribora.desktop";
    bool developmentBundle = false;
};

// An application bundle named Scribora with the application's string table.
void makeAppBundle(const std::filesystem::path& bundle, const AppBundleSpec& spec = {});

// Copies the bundle this build made to `destination` as a release carries
// it: its executables without debug information. A sanitizer build's
// bundle is gigabytes with it, and the end-to-end tests copy, pack and
// unpack it several times over.
void copyBuiltBundle(const std::filesystem::path& destination);

// What the real executable is started with in end-to-end tests: its log on
// standard error, no simulated desktop, usage analytics at `analyticsURL`
// and every other backend host at a closed loopback port.
std::map<std::string, std::string> loopbackAppEnvironment(const std::string& analyticsURL);

// Polls `condition` in real time (another process moves things) until it
// holds or `limit` passed.
bool becomesTrueWithin(const std::function<bool()>& condition, std::chrono::milliseconds limit);

}  // namespace installation_tests
