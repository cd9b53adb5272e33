#include "backend/base/PlatformTypeCoding.hpp"
#include "backend/base/Sleep.hpp"

#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace SRBase {
namespace {

using namespace std::chrono_literals;
namespace json = platform::foundation::json;
namespace runtime = platform::runtime;

TEST(PlatformTypeTest, MatchesRawValuesExactlyAndCodesAsABareString) {
    struct Case {
        const char* text;
        std::optional<PlatformType> platform;
    };
    const Case cases[] = {
        {"desktop-active", PlatformType::desktop},
        {"ios-app", PlatformType::ios},
        {"macos-app", PlatformType::macOS},
        {"Desktop-Active", std::nullopt},
        {"MACOS-APP", std::nullopt},
        {"desktop", std::nullopt},
        {"macOS", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platformTypeFromRawValue(c.text), c.platform) << c.text;
        if (!c.platform) {
            EXPECT_THROW(json::decode<PlatformType>(json::Json(c.text)), json::DecodingError) << c.text;
            continue;
        }
        const json::Json encoded = json::encode(*c.platform);
        EXPECT_EQ(encoded.dump(), std::string("\"") + c.text + "\"");
        EXPECT_EQ(json::decode<PlatformType>(json::parse(encoded.dump())), *c.platform);
    }
}

TEST(SleepTest, ConvertsToWholeNanoseconds) {
    EXPECT_EQ(nanoseconds(0.5), 500'000'000u);
    EXPECT_EQ(nanoseconds(1.0000000015), 1'000'000'001u);
    EXPECT_EQ(nanoseconds(0.0), 0u);
    EXPECT_EQ(nanoseconds(250ms), 250'000'000);
    for (double bad : {-0.1, std::numeric_limits<double>::infinity(), std::nan(""), 2e10}) {
        EXPECT_THROW(nanoseconds(bad), std::out_of_range) << bad;
    }
    EXPECT_THROW(nanoseconds(-1ms), std::out_of_range);
    EXPECT_THROW(nanoseconds(std::chrono::milliseconds(std::numeric_limits<std::int64_t>::max())), std::out_of_range);
}

TEST(SleepTest, WaitsOnTheClockAndEndsAtOnceWhenCancelled) {
    runtime::TestLoop loop;
    auto seconds = sleep(0.5);
    auto milliseconds = sleep(250ms);
    loop.advance(249ms);
    EXPECT_FALSE(milliseconds.isCompleted());
    loop.advance(1ms);
    EXPECT_TRUE(milliseconds.isCompleted());
    loop.advance(249ms);
    EXPECT_FALSE(seconds.isCompleted());
    loop.advance(1ms);
    EXPECT_TRUE(seconds.isCompleted());

    for (auto waiting : {sleep(10.0), sleep(10'000ms)}) {
        loop.runUntilIdle();
        waiting.cancel();
        loop.runUntilIdle();
        ASSERT_TRUE(waiting.isCompleted());
        EXPECT_THROW(waiting.result(), runtime::CancellationError);
    }
}

}  // namespace
}  // namespace SRBase
