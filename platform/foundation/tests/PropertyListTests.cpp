#include "platform/foundation/PropertyList.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform::foundation;
using namespace std::chrono;

TEST(PropertyListTest, EveryKindSurvivesBothFormats) {
    const PropertyValue document = PropertyValue::Dictionary{
        {"text", "a <b> & \"c\" é"},
        {"yes", true},
        {"no", false},
        {"negative", -42},
        {"large", std::int64_t{1} << 53},
        {"real", 0.125},
        {"date", PropertyValue::Date(seconds(1'767'225'600))},
        {"data", PropertyValue::Data{0, 255, 10}},
        {"empty data", PropertyValue::Data{}},
        {"list", PropertyValue::Array{"x", 1, PropertyValue::Array{}}},
        {"nested", PropertyValue::Dictionary{{"inner", PropertyValue::Dictionary{}}}},
    };
    for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
        const auto decoded = decodePropertyList(encodePropertyList(document, format));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, document) << decoded->description();
    }
}

TEST(PropertyListTest, BinaryDatesKeepMillisecondsAndDatesBeforeTheReferenceDate) {
    for (auto sinceEpoch : {milliseconds(1'767'225'600'250), milliseconds(1'767'225'600'001),
                            milliseconds(978'307'198'750), milliseconds(-86'400'500)}) {
        const PropertyValue date = PropertyValue::Date(sinceEpoch);
        const auto decoded = decodePropertyList(
            encodePropertyList(PropertyValue::Dictionary{{"d", date}}, PropertyListFormat::binary));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->dictionary()->at("d"), date) << sinceEpoch.count();
    }
    // What a binary file gives back, so a value compares equal after a round trip.
    EXPECT_EQ(storedForm(PropertyValue::Date(microseconds(1'767'225'600'250'400))),
              PropertyValue(PropertyValue::Date(milliseconds(1'767'225'600'250))));
}

TEST(PropertyListTest, BytesThatAreNoPropertyListDecodeToNone) {
    for (std::string_view bytes : {std::string_view(""), std::string_view("garbage"),
                                   std::string_view("<?xml version=\"1.0\"?><plist><dict><key>a</key>"),
                                   std::string_view("bplist00\x01\x02", 10)}) {
        EXPECT_EQ(decodePropertyList(bytes), std::nullopt) << bytes;
    }
}

}  // namespace
