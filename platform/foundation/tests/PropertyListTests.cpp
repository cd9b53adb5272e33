/*
 * Checks the property list reader and writer in both formats, mostly by round trip, and then with
 * hand-built bytes the writer would not produce. Reading comes in two forms: decodePropertyList
 * answers none for bad input, while readPropertyList throws an error whose text the tests search.
 * The helpers in the second half assemble binary documents from raw objects and turn a refusal
 * into a string, so a table of cases can pair each document with a fragment of its message.
 */
#include "platform/foundation/PropertyList.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using namespace std::string_view_literals;

namespace {

using namespace platform::foundation;
using namespace std::chrono;

TEST(PropertyListTest, EveryKindSurvivesBothFormats) {
    // The empty data, array and dictionary are here because each must come back as its own kind
    // and not vanish. 0.125 is a power of two, so it has an exact double and a short decimal form,
    // and equality holds in both formats.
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
    // The binary form counts seconds from 2001-01-01, which is 978'307'200 in Unix time, as a
    // double. 978'307'198'750 ms is thus stored as -1.25, and the last value lies before 1970 as
    // well. The one ending in 001 has no exact double, so reading must round to the nearest
    // millisecond; cutting off could lose it.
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

namespace {

using namespace platform::foundation;
using namespace std::chrono;

// Takes two digits at a time, so "6270" gives "bp"; an odd last digit is ignored. Writing the
// bound as i + 1 < size() keeps an empty input from wrapping below zero.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// A binary document of `objects` (their bytes as written, references
// `referenceWidth` bytes wide), the first object on top.
std::string binaryDocument(const std::vector<std::string>& objects, int referenceWidth = 1) {
    std::string document = "bplist00";
    std::vector<std::size_t> offsets;
    for (const auto& object : objects) {
        // Taken before the object is appended, so it is the object's start; the first is 8, just
        // past the header.
        offsets.push_back(document.size());
        document += object;
    }
    const std::size_t table = document.size();
    // The table starts after the last object, so a width that fits its position fits each offset:
    // a table at 300 needs two bytes. Documents built here must stay below 65'536 bytes, as wider
    // offsets would be cut.
    const int offsetWidth = table > 0xFF ? 2 : 1;
    for (const auto offset : offsets)
        for (int shift = 8 * (offsetWidth - 1); shift >= 0; shift -= 8) document.push_back(static_cast<char>((offset >> shift) & 0xFF));
    // The trailer is 32 bytes: six zeros, the two widths, then object count, index of the top
    // object and table position as big-endian 64-bit numbers. Readers find it from the end of the
    // file, so nothing may follow it.
    document.append(6, '\0');
    document.push_back(static_cast<char>(offsetWidth));
    document.push_back(static_cast<char>(referenceWidth));
    for (std::uint64_t field : {std::uint64_t(objects.size()), std::uint64_t(0), std::uint64_t(table)})
        for (int shift = 56; shift >= 0; shift -= 8) document.push_back(static_cast<char>((field >> shift) & 0xFF));
    return document;
}

// Gives the error text, or "read: " and the value when the bytes were accepted, so a failed search
// shows what was read. Any other kind of exception passes through and fails the test.
std::string refused(std::string_view bytes) {
    try {
        const auto value = readPropertyList(bytes);
        return "read: " + value.description();
    } catch (const PropertyListError& error) {
        return error.what();
    }
}

// The 55-byte document whose dictionary key is "é\0z".
const std::string kNulKeyDocument = fromHex(
    "62706c6973743030d101026300e90000007a1001080b120000000000000101000000000000000300000000000000000000000000000014");

TEST(PropertyListTest, AKeyHoldingNulIsRefusedWithAClearError) {
    ASSERT_EQ(kNulKeyDocument.size(), 55u);
    EXPECT_NE(refused(kNulKeyDocument).find("a dictionary key holds a NUL character"), std::string::npos)
        << refused(kNulKeyDocument);
    EXPECT_EQ(decodePropertyList(kNulKeyDocument), std::nullopt);
    // The `sv` suffix keeps the literal's full length. Converted from a plain pointer, the text
    // would end at the NUL and the reader would see a truncated document instead of a bad key.
    EXPECT_NE(refused("<plist><dict><key>a\0b</key><true/></dict></plist>"sv).find("NUL"), std::string::npos);
    for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
        EXPECT_THROW(encodePropertyList(PropertyValue::Dictionary{{std::string("a\0b", 3), 1}}, format),
                     PropertyListError);
    }
}

TEST(PropertyListTest, DatesBeyondThirtyTwoBitSecondsSurviveBothFormats) {
    // The two columns differ by 978'307'200, the seconds from 1970 to 2001: 4'102'444'800 -
    // 978'307'200 = 3'124'137'600. Each first value is outside the range of a signed 32-bit
    // integer.
    const struct {
        std::int64_t sinceEpoch;  // seconds
        double sinceReference;    // what the binary form stores
    } dates[] = {
        {4'102'444'800, 3'124'137'600.0},      // 2100-01-01
        {-2'208'988'800, -3'187'296'000.0},    // 1900-01-01
        {-8'520'336'000, -9'498'643'200.0},    // 1700-01-01
        {9'151'488'000, 8'173'180'800.0},      // 2260-01-01
    };
    for (const auto& date : dates) {
        SCOPED_TRACE(date.sinceEpoch);
        const PropertyValue value = PropertyValue::Date(seconds(date.sinceEpoch));
        for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
            EXPECT_EQ(decodePropertyList(encodePropertyList(value, format)), value);
        }
        const std::string binary = encodePropertyList(value, PropertyListFormat::binary);
        std::uint64_t bits = 0;
        // The only object follows the eight-byte header: its marker at 8, then the double, high
        // byte first, from 9. Without the cast to an unsigned byte, a negative char would set all
        // the higher bits.
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<std::uint8_t>(binary[9 + i]);
        EXPECT_EQ(binary[8], '\x33');
        EXPECT_EQ(std::bit_cast<double>(bits), date.sinceReference);
    }
    EXPECT_EQ(readPropertyList("<plist><date>2100-01-01T00:00:00Z</date></plist>"sv),
              PropertyValue(PropertyValue::Date(seconds(4'102'444'800))));

    auto dateDocument = [](double sinceReference) {
        std::string object = "\x33";
        const auto bits = std::bit_cast<std::uint64_t>(sinceReference);
        for (int shift = 56; shift >= 0; shift -= 8) object.push_back(static_cast<char>((bits >> shift) & 0xFF));
        return binaryDocument({object});
    };
    EXPECT_NE(refused(dateDocument(std::nan(""))).find("not a number"), std::string::npos);
    // Past what a date holds (year 4001, the platform's "distant future"): the last date it holds.
    const auto distant = readPropertyList(dateDocument(63'113'904'000.0));
    ASSERT_TRUE(distant.date());
    EXPECT_GT(*distant.date(), PropertyValue::Date(seconds(9'200'000'000)));
    // Converting a double this large to an integer is undefined in C++, so the reader has to
    // compare with its limits before it converts. Both ends clamp to the nearest date instead of
    // wrapping to the other side.
    EXPECT_LT(*readPropertyList(dateDocument(-1e300)).date(), PropertyValue::Date(seconds(-9'200'000'000)));
}

TEST(PropertyListTest, StringsKeepTheirBytesAlsoWhenTheyAreNoUtf8) {
    // Some literals are split because a hex escape takes every hex digit that follows: "\xFEb"
    // would be read as one escape.
    const std::string odd[] = {
        "caf\xE9",             // Latin-1, no UTF-8
        "a\xFF\xFE" "b",
        "\xED\xA0\x80",        // an unpaired surrogate, as a UTF-16 string with one reads
        "x\xED\xB0\x80y",
        "\xED\xA0\xBD\xED\xB8\x80",  // a pair written as two halves: no UTF-16 form
        "\xC0\xAF",            // an overlong form
        "ok \xC3\xA9 \xF0\x9F\x8D\xB5",
    };
    for (const auto& text : odd) {
        SCOPED_TRACE(::testing::PrintToString(text));
        // The text is used as a value and as a key, since both must keep their bytes.
        const PropertyValue document = PropertyValue::Dictionary{{"s", text}, {text, true}};
        for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
            EXPECT_EQ(decodePropertyList(encodePropertyList(document, format)), document);
        }
    }
    // A UTF-16 string with an unpaired surrogate reads and writes back the same units.
    const std::string lone = binaryDocument({std::string("\x62\xD8\x00\x00\x41", 5)});
    const auto read = readPropertyList(lone);
    ASSERT_TRUE(read.string());
    // The lone unit D800 becomes the three bytes ED A0 80, the form UTF-8 would give that number,
    // so writing can recover the unit.
    EXPECT_EQ(*read.string(), "\xED\xA0\x80" "A");
    EXPECT_EQ(encodePropertyList(read, PropertyListFormat::binary).substr(8, 5), std::string("\x62\xD8\x00\x00\x41", 5));
}

TEST(PropertyListTest, MalformedAndHostileBinaryDocumentsAreRefused) {
    // Forty arrays, each holding the next twice: 2^40 values from a few hundred bytes.
    std::vector<std::string> doubling;
    // Array i refers twice to object i + 1, and the last refers to the single `true` at index 40.
    for (int i = 0; i < 40; ++i) doubling.push_back(std::string("\xA2", 1) + char(i + 1) + char(i + 1));
    doubling.push_back("\x09");
    // Six hundred arrays, each holding the next.
    std::vector<std::string> deep;
    // Indexes above 255 need two bytes, high byte first: 300 is written 01 2C. The document must
    // therefore be built with a reference width of 2.
    for (int i = 1; i <= 600; ++i) deep.push_back(std::string("\xA1", 1) + char(i >> 8) + char(i & 0xFF));
    deep.push_back("\x09");
    const struct {
        const char* name;
        // Objects containing NUL are built with an explicit length, as a plain literal would end
        // there. In "self", the array's one item is object 0, the array itself. "huge count"
        // claims 2^64 - 1 characters, so a check that adds the count to a position would overflow
        // and pass. "128 bits" holds 2^64, one more than 64 bits can carry.
        std::string document;
        const char* says;
    } cases[] = {
        {"self", binaryDocument({std::string("\xA1\x00", 2)}), "contains itself"},
        {"cycle", binaryDocument({std::string("\xA1\x01", 2), std::string("\xA1\x00", 2)}), "contains itself"},
        {"reference", binaryDocument({std::string("\xA1\x07", 2)}), "names no object"},
        {"short array", binaryDocument({std::string("\xAF\x10\xFF", 3)}), "past its end"},
        {"huge count", binaryDocument({std::string("\x5F\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10)}), "past its end"},
        {"key kind", binaryDocument({std::string("\xD1\x01\x02", 3), "\x09", "\x09"}), "key is no string"},
        {"null", binaryDocument({std::string("\x00", 1)}), "null"},
        {"uid", binaryDocument({std::string("\x80\x01", 2)}), "UIDs"},
        {"set", binaryDocument({std::string("\xC0", 1)}), "UIDs and sets"},
        {"128 bits", binaryDocument({std::string("\x14\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00", 17)}),
         "64 bits"},
        {"doubling", binaryDocument(doubling), "expand"},
        {"deep", binaryDocument(deep, 2), "too deep"},
        {"trailer", std::string("bplist00\x09\x08") + std::string(32, '\xFF'), "impossible sizes"},
        {"truncated", kNulKeyDocument.substr(0, 30), "too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(refused(c.document).find(c.says), std::string::npos) << refused(c.document);
    }
    // A large integer of 128 bits that fits is read.
    EXPECT_EQ(readPropertyList(binaryDocument({std::string("\x14\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFE", 17)})),
              PropertyValue(-2));
    // Nor is such a document written.
    PropertyValue nested = PropertyValue::Array{};
    // Each pass wraps the value once more, ending 601 arrays deep.
    for (int i = 0; i < 600; ++i) nested = PropertyValue::Array{nested};
    for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
        EXPECT_THROW(encodePropertyList(nested, format), PropertyListError);
    }
}

TEST(PropertyListTest, XMLDocumentsReadTheirTextAndRefuseWhatTheyCannotHold) {
    // The byte order mark, document type and comment are skipped, as are the spaces around the
    // integer and the line break in the data. "AP8K" is base64 for 0, 255, 10. Inside CDATA, "<&>"
    // is plain text, while outside it the entities are replaced.
    EXPECT_EQ(readPropertyList("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"x\" \"y\">\n<!-- c -->"
                               "<plist version=\"1.0\"><dict><key>a&amp;b</key><string>&lt;&#233;&#x1F375;<![CDATA[<&>]]></string>"
                               "<key>n</key><integer> -7 </integer><key>r</key><real>inf</real><key>d</key><data>AP8K\n</data>"
                               "<key>e</key><array/><key>f</key><false/></dict></plist>\n"sv),
              PropertyValue(PropertyValue::Dictionary{{"a&b", "<\xC3\xA9\xF0\x9F\x8D\xB5<&>"},
                                                      {"n", -7},
                                                      {"r", std::numeric_limits<double>::infinity()},
                                                      {"d", PropertyValue::Data{0, 255, 10}},
                                                      {"e", PropertyValue::Array{}},
                                                      {"f", false}}));
    std::string deep = "<plist>";
    // The arrays are never closed, so the expected "too deep" also shows that the limit applies
    // while elements are being opened, before the missing end tags are noticed.
    for (int i = 0; i < 600; ++i) deep += "<array>";
    // The document type is accepted above, but not with declarations inside it.
    // 99999999999999999999 exceeds even the unsigned 64-bit range, and a single base64 character
    // carries six bits, too few for a byte.
    const struct {
        std::string document;
        const char* says;
    } cases[] = {
        {"<!DOCTYPE plist [<!ENTITY x \"y\">]><plist><string>&x;</string></plist>", "declarations"},
        {"<plist><string>&x;</string></plist>", "unknown entity"},
        {"<plist><string>&#0;</string></plist>", "no character"},
        {"<plist><integer>99999999999999999999</integer></plist>", "64-bit"},
        {"<plist><real>1.5x</real></plist>", "not a number"},
        {"<plist><date>2100-13-01T00:00:00Z</date></plist>", "out of range"},
        {"<plist><data>A</data></plist>", "base64"},
        {"<plist><dict><string>a</string></dict></plist>", "expected <key>"},
        {"<plist><string>a</plist>", "expected </string>"},
        {"<plist><true/></plist>trailing", "text follows"},
        {deep, "too deep"},
        {"{a = b;}", "expected an element"},
    };
    for (const auto& c : cases) {
        // Cut to 60 characters because the nested document runs to over four thousand.
        SCOPED_TRACE(c.document.substr(0, 60));
        EXPECT_NE(refused(c.document).find(c.says), std::string::npos) << refused(c.document);
    }
}

}  // namespace
