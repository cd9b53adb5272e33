/*
 * Compares sha256Hex and sha256 with published digests for a short, an empty and a long input.
 */
#include "platform/foundation/Sha256.hpp"

#include <gtest/gtest.h>

namespace platform::foundation {
namespace {

TEST(Sha256, MatchesKnownDigests) {
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // A million bytes fill exactly 15625 blocks of 64, so the padding needs a block of its own.
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");

    // The raw digest holds the bytes in the order of the hex text: BA 78 first, AD last.
    const Sha256Digest raw = sha256("abc");
    EXPECT_EQ(raw[0], 0xBA);
    EXPECT_EQ(raw[1], 0x78);
    EXPECT_EQ(raw[31], 0xAD);
}

}  // namespace
}  // namespace platform::foundation
