#include "Scribora/ui-components/tests/ComponentsTest.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TestBundle.hpp"

#include <cmath>
#include <filesystem>
#include <memory>

namespace Scribora::testing {
namespace {

namespace fs = std::filesystem;

class ApplicationBundle final : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<test_support::TemporaryDirectory>("scribora-components");
        const fs::path bundle = folder_->path() / "Scribora.app";
        test_support::makeBundle(bundle, {{"CFBundleIdentifier", "com.scribora.desktop"},
                                          {"CFBundleName", "Scribora"},
                                          {"CFBundleShortVersionString", kBundleVersion}});
        const fs::path resources = SCRIBORA_APP_RESOURCES;
        fs::copy(resources, bundle, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(bundle));
        installAssetCatalogue();
        installLocalizedStringsInViewLayer();
    }
    void TearDown() override {
        platform::foundation::Bundle::setMain(std::nullopt);
        folder_.reset();
    }

private:
    std::unique_ptr<test_support::TemporaryDirectory> folder_;
};

[[maybe_unused]] const auto* const kBundle = ::testing::AddGlobalTestEnvironment(new ApplicationBundle);

}  // namespace

platform::ui::RGBA assetColor(const std::string& name) {
    return platform::ui::Color::asset(name).resolve(platform::ui::ColorScheme::light);
}

::testing::AssertionResult showsColor(platform::ui::Bitmap::Pixel pixel, platform::ui::RGBA color, double alpha) {
    auto near = [](int actual, double expected) { return std::abs(actual - expected * 255) <= 2.5; };
    if (near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b) && near(pixel.a, color.a * alpha))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel rgba(" << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b)
                                         << "," << int(pixel.a) << ") is not rgba(" << color.r * 255 << ","
                                         << color.g * 255 << "," << color.b * 255 << "," << color.a * alpha * 255 << ")";
}

platform::ui::Bitmap::Pixel pixelAt(const platform::ui::Bitmap& bitmap, platform::ui::Point point) {
    return bitmap.at(int(std::floor(point.x)), int(std::floor(point.y)));
}

}  // namespace Scribora::testing
