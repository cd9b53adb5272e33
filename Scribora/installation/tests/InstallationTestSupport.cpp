#include "Scribora/installation/tests/InstallationTestSupport.hpp"

#include "testing/TestBundle.hpp"

namespace installation_tests {

void makeAppBundle(const std::filesystem::path& bundle, const AppBundleSpec& spec) {
    platform::foundation::PropertyValue::Dictionary info{{"CFBundleName", "Scribora"},
                                                        {"CFBundleIdentifier", spec.identifier},
                                                        {"CFBundleExecutable", "Scribora"},
                                                        {"CFBundleShortVersionString", spec.version}};
    if (spec.build) info["CFBundleVersion"] = *spec.build;
    if (spec.developmentBundle) info["ScriboraDevelopmentBundle"] = true;
    test_support::makeBundle(bundle / "Contents", info);
    std::filesystem::remove_all(bundle / "Contents" / "en.lproj");
    test_support::writeFile(bundle / "Contents" / "MacOS" / "Scribora", "#!/bin/sh\n");
    std::filesystem::create_directories(bundle / "Contents" / "Resources" / "en.lproj");
    std::filesystem::copy_file(std::filesystem::path(SCRIBORA_APP_RESOURCES) / "en.lproj" / "Localizable.strings",
                               bundle / "Contents" / "Resources" / "en.lproj" / "Localizable.strings",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace installation_tests
