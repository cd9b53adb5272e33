/*
 * Registers one application bundle for the whole test process and turns rendered pixels into
 * assertions: assetColor gives the expected colour, pixelAt picks the sample and showsColor
 * compares the two.
 */
#include "Scribora/ui-components/tests/ComponentsTest.hpp"

#include <cmath>

namespace Scribora::testing {
namespace {

[[maybe_unused]] const auto* const kBundle =
    ::testing::AddGlobalTestEnvironment(new TestApplicationBundle("scribora-components"));

}  // namespace

platform::ui::RGBA assetColor(const std::string& name) {
    return platform::ui::Color::asset(name).resolve(platform::ui::ColorScheme::light);
}

::testing::AssertionResult showsColor(platform::ui::Bitmap::Pixel pixel, platform::ui::RGBA color, double alpha) {
    // Pixels run from 0 to 255 and colours from 0 to 1, so 0.5 expects 127.5 and accepts 125 to
    // 130.
    auto near = [](int actual, double expected) { return std::abs(actual - expected * 255) <= 2.5; };
    if (near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b) && near(pixel.a, color.a * alpha))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel rgba(" << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b)
                                         << "," << int(pixel.a) << ") is not rgba(" << color.r * 255 << ","
                                         << color.g * 255 << "," << color.b * 255 << "," << color.a * alpha * 255 << ")";
}

platform::ui::Bitmap::Pixel pixelAt(const platform::ui::Bitmap& bitmap, platform::ui::Point point) {
    // floor sends -0.5 to -1, where a bare cast would give 0 and sample a pixel inside the bitmap.
    return bitmap.at(int(std::floor(point.x)), int(std::floor(point.y)));
}

}  // namespace Scribora::testing
