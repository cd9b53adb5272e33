#pragma once

// A copy of the application's bundle with its resources, made the main
// bundle with its assets and strings installed in the view layer. One per
// test run (register it with AddGlobalTestEnvironment): string lookups keep
// the first text they find. The test target defines SCRIBORA_APP_RESOURCES.

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "platform/foundation/Bundle.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TestBundle.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Scribora::testing {

class TestApplicationBundle final : public ::testing::Environment {
public:
    static constexpr const char* kVersion = "3.1.0";

    explicit TestApplicationBundle(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    // The bundle of the running test environment.
    static const std::filesystem::path& path() { return current(); }

    void SetUp() override {
        namespace fs = std::filesystem;
        folder_ = std::make_unique<test_support::TemporaryDirectory>(folderPrefix_);
        current() = folder_->path() / "Scribora.app";
        test_support::makeBundle(current(), {{"CFBundleIdentifier", "com.scribora.desktop"},
                                             {"CFBundleName", "Scribora"},
                                             {"CFBundleShortVersionString", kVersion}});
        fs::copy(fs::path(SCRIBORA_APP_RESOURCES), current(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(current()));
        installAssetCatalogue();
        installLocalizedStringsInViewLayer();
    }
    void TearDown() override {
        platform::foundation::Bundle::setMain(std::nullopt);
        folder_.reset();
        current().clear();
    }

private:
    static std::filesystem::path& current() {
        static std::filesystem::path bundle;
        return bundle;
    }

    std::string folderPrefix_;
    std::unique_ptr<test_support::TemporaryDirectory> folder_;
};

}  // namespace Scribora::testing
