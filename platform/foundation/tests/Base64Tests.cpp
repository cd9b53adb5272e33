/*
 * Checks Base64 encoding and decoding against fixed vectors, a round trip of all 256 byte values
 * and a list of malformed texts that must decode to nullopt.
 */
#include "platform/foundation/Base64.hpp"

#include <gtest/gtest.h>

namespace platform::foundation {
namespace {

TEST(Base64, EncodesAndDecodesStandardVectors) {
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    // The last row holds a NUL, so its length is given: 00 FF FE splits into the 6-bit values 0,
    // 15, 63, 62, which are A, P, / and +.
    const Case cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string_view("\0\xFF\xFE", 3), "AP/+"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64Decode(c.text), std::string(c.bytes)) << c.text;
    }

    // 256 is 85 * 3 + 1, so this text also ends in padding.
    std::string everyByte;
    for (int value = 0; value < 256; ++value) everyByte.push_back(static_cast<char>(value));
    EXPECT_EQ(base64Decode(base64Encode(everyByte)), everyByte);
}

TEST(Base64, RejectsAnythingButCanonicalText) {
    const std::string_view cases[] = {"Zg", "Zg=", "Zm9", "Z===", "====", "=Zg=", "Zg=a", "Zm9v!A==", "Zm 9v",
                                 "Zm9v\n", "Zg==Zg==", "Zm9v-_==", std::string_view("Zm\0v", 4)};
    for (const auto bad : cases) {
        EXPECT_EQ(base64Decode(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace platform::foundation
