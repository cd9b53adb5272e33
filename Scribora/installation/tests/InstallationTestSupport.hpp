#pragma once

#include <filesystem>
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

}  // namespace installation_tests
