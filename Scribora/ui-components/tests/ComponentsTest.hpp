#pragma once

// What the component tests run on: once per process, an application bundle
// with the application's own strings and asset catalogue, installed in the
// view layer; per test, the test loop and helpers to read renders.

#include "Scribora/app-shell/tests/TestApplicationBundle.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Scribora::testing {

inline constexpr const char* kBundleVersion = TestApplicationBundle::kVersion;

// The concrete colour of an asset in the light scheme.
platform::ui::RGBA assetColor(const std::string& name);

// Whether `pixel` shows `color` (within rounding), at `alpha` of its opacity.
::testing::AssertionResult showsColor(platform::ui::Bitmap::Pixel pixel, platform::ui::RGBA color, double alpha = 1);

// The centre of an element, in a render at scale 1.
platform::ui::Bitmap::Pixel pixelAt(const platform::ui::Bitmap& bitmap, platform::ui::Point point);

class ComponentsTest : public ::testing::Test {
protected:
    platform::runtime::TestLoop loop;
};

}  // namespace Scribora::testing
