/*
 * Builds the bundles and the environment that the installation tests work with. One path writes a
 * small bundle from a property list and a stub script, enough for tests that read versions and
 * identifiers. The other copies the really built application into a folder, from where end-to-end
 * tests can start it with an environment that keeps its backend hosts on the loopback interface.
 * Failures in copying surface as exceptions, so a test does not go on with half a bundle.
 */
#include "Scribora/installation/tests/InstallationTestSupport.hpp"

#include "testing/RealTimeWait.hpp"
#include "testing/TestBundle.hpp"

#include "platform/foundation/ProcessRunner.hpp"

#include <fstream>
#include <stdexcept>
#include <string_view>


namespace installation_tests {

void makeAppBundle(const std::filesystem::path& bundle, const AppBundleSpec& spec) {
    platform::foundation::PropertyValue::Dictionary info{{"CFBundleName", "Scribora"},
                                                        {"CFBundleIdentifier", spec.identifier},
                                                        {"CFBundleExecutable", "Scribora"},
                                                        {"CFBundleShortVersionString", spec.version}};
    // An empty build leaves CFBundleVersion out altogether, which differs from an empty string in
    // the property list. The development mark below is likewise present only when wanted, never
    // written as false.
    if (spec.build) info["CFBundleVersion"] = *spec.build;
    if (spec.developmentBundle) info["ScriboraDevelopmentBundle"] = true;
    test_support::makeBundle(bundle / "Contents", info);
    // The string table has to come from Contents/Resources, so a language folder directly under
    // Contents is removed before the real table is copied in.
    std::filesystem::remove_all(bundle / "Contents" / "en.lproj");
    test_support::writeFile(bundle / "Contents" / "MacOS" / "Scribora", "#!/bin/sh\n");
    std::filesystem::create_directories(bundle / "Contents" / "Resources" / "en.lproj");
    std::filesystem::copy_file(std::filesystem::path(SCRIBORA_APP_RESOURCES) / "en.lproj" / "Localizable.strings",
                               bundle / "Contents" / "Resources" / "en.lproj" / "Localizable.strings",
                               std::filesystem::copy_options::overwrite_existing);
}

namespace {

bool isElfFile(const std::filesystem::path& file) {
    char magic[4] = {};
    std::ifstream(file, std::ios::binary).read(magic, sizeof magic);
    // The array starts as zeros, so a file shorter than four bytes simply compares unequal. The
    // literal is split because E is a hexadecimal digit and would otherwise be read as part of the
    // \x7f escape.
    return std::string_view(magic, sizeof magic) == "\x7f" "ELF";
}

}  // namespace

void copyBuiltBundle(const std::filesystem::path& destination) {
    namespace fs = std::filesystem;
    // Three steps up from the executable: Scribora.app/Contents/MacOS/Scribora gives MacOS, then
    // Contents, then Scribora.app.
    const fs::path built = fs::path(SCRIBORA_APP_EXECUTABLE).parent_path().parent_path().parent_path();
    fs::create_directories(destination);
    // The iterator yields a folder before its contents, so each target's parent exists by the time
    // a file is written. Files and links already at the destination make the copy throw, as no
    // overwrite option is given.
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        const auto target = destination / fs::relative(entry.path(), built);
        // Links are tested first because is_directory and the ELF check follow them; tested later,
        // a link would be copied as whatever it points to.
        if (entry.is_symlink()) {
            fs::copy_symlink(entry.path(), target);
        } else if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (isElfFile(entry.path())) {
            // Written stripped straight from the build, never a full copy first.
            const auto result = platform::foundation::PosixProcessRunner().run(
                {"objcopy", {"--strip-debug", entry.path().string(), target.string()}});
            if (!result.succeeded())
                throw std::runtime_error("objcopy failed on " + entry.path().string() + ": " + result.standardError);
        } else {
            fs::copy_file(entry.path(), target);
        }
    }
}

std::map<std::string, std::string> loopbackAppEnvironment(const std::string& analyticsURL) {
    std::map<std::string, std::string> environment{{"SCRIBORA_LOG_STDERR", "1"}, {"SCRIBORA_DESKTOP", ""},
                                                   {"SCRIBORA_USAGE_ANALYTICS_URL", analyticsURL}};
    for (const char* name : {"SCRIBORA_API_BASE_URL", "SCRIBORA_TAMSEL_BASE_URL", "SCRIBORA_TAMSEL_EXPERIMENT_BASE_URL",
                             "SCRIBORA_GEOIP_URL", "SCRIBORA_EVENT_COLLECTOR_URL", "SCRIBORA_TAMSEL_QA_BASE_URL",
                             "SCRIBORA_UPDATE_FEED_URL"}) {
        environment[name] = "http://127.0.0.1:9/";
    }
    environment["SCRIBORA_CRASH_REPORT_DSN"] = "http://0123456789abcdef0123456789abcdef@127.0.0.1:9/1";
    return environment;
}

bool becomesTrueWithin(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return test_support::becomesTrueWithin(condition, limit);
}

}  // namespace installation_tests
