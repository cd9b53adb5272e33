/*
 * Checks strict JSON decoding and encoding: which values each C++ type accepts, how missing and
 * null keys are told apart, and what a DecodingError reports. Address, Item and Order are nested
 * sample types whose fromJson and toJson are reached through json::decode and json::encode, so an
 * error deep inside must carry the path from the outermost object. The last tests cover round
 * trips, malformed text and ill-formed UTF-8.
 */
#include "platform/foundation/Json.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace platform::foundation {
namespace {

using json::DecodingError;
using json::Json;
using Kind = DecodingError::Kind;

TEST(JsonStrictDecoding, FollowsTheTypeTable) {
    struct Case {
        const char* name;
        const char* document;
        // Reads that should succeed check their value inside the lambda; reads that should fail
        // drop the result, since they are expected to throw first.
        std::function<void(const Json&)> read;
        std::optional<Kind> failure;  // nullopt: the read succeeds
    };
    // Numbers are judged by value, not spelling: 2.0 is an integer and 1.5 is not; 3000000000
    // exceeds the int32 maximum of 2147483647 but fits int64, and 1e19 exceeds the int64 maximum
    // of about 9.22e18. For a missing key, required and nullable throw keyNotFound while optional
    // gives nullopt. For null, required throws valueNotFound while the other two give nullopt. A
    // value of the wrong type fails in all three.
    const Case cases[] = {
        {"bool is not an integer", R"({"v": true})", [](const Json& j) { json::required<int>(j, "v"); }, Kind::typeMismatch},
        {"bool is not a double", R"({"v": false})", [](const Json& j) { json::required<double>(j, "v"); }, Kind::typeMismatch},
        {"number is not a bool", R"({"v": 1})", [](const Json& j) { json::required<bool>(j, "v"); }, Kind::typeMismatch},
        {"fraction is not an integer", R"({"v": 1.5})", [](const Json& j) { json::required<int>(j, "v"); }, Kind::typeMismatch},
        {"whole fraction is an integer", R"({"v": 2.0})", [](const Json& j) { EXPECT_EQ(json::required<int>(j, "v"), 2); }, std::nullopt},
        {"integer is a double", R"({"v": 1})", [](const Json& j) { EXPECT_EQ(json::required<double>(j, "v"), 1.0); }, std::nullopt},
        {"string is not a number", R"({"v": "1"})", [](const Json& j) { json::required<int>(j, "v"); }, Kind::typeMismatch},
        {"number is not a string", R"({"v": 1})", [](const Json& j) { json::required<std::string>(j, "v"); }, Kind::typeMismatch},
        {"too large for int32", R"({"v": 3000000000})", [](const Json& j) { json::required<std::int32_t>(j, "v"); }, Kind::typeMismatch},
        {"fits int64", R"({"v": 3000000000})", [](const Json& j) { EXPECT_EQ(json::required<std::int64_t>(j, "v"), 3000000000); }, std::nullopt},
        {"negative is not unsigned", R"({"v": -1})", [](const Json& j) { json::required<unsigned>(j, "v"); }, Kind::typeMismatch},
        {"huge fraction is not int64", R"({"v": 1e19})", [](const Json& j) { json::required<std::int64_t>(j, "v"); }, Kind::typeMismatch},
        {"uint64 maximum", R"({"v": 18446744073709551615})", [](const Json& j) { EXPECT_EQ(json::required<std::uint64_t>(j, "v"), UINT64_MAX); }, std::nullopt},
        {"too large for float", R"({"v": 1e300})", [](const Json& j) { json::required<float>(j, "v"); }, Kind::typeMismatch},
        {"array is not an object", R"({"v": [1]})", [](const Json& j) { json::required<std::map<std::string, int>>(j, "v"); }, Kind::typeMismatch},
        {"element of wrong type", R"({"v": [1, "2"]})", [](const Json& j) { json::required<std::vector<int>>(j, "v"); }, Kind::typeMismatch},

        {"required: missing", R"({})", [](const Json& j) { json::required<int>(j, "v"); }, Kind::keyNotFound},
        {"required: null", R"({"v": null})", [](const Json& j) { json::required<int>(j, "v"); }, Kind::valueNotFound},
        {"optional: missing", R"({})", [](const Json& j) { EXPECT_EQ(json::optional<int>(j, "v"), std::nullopt); }, std::nullopt},
        {"optional: null", R"({"v": null})", [](const Json& j) { EXPECT_EQ(json::optional<int>(j, "v"), std::nullopt); }, std::nullopt},
        {"optional: wrong type is still an error", R"({"v": "x"})", [](const Json& j) { json::optional<int>(j, "v"); }, Kind::typeMismatch},
        {"optional: present", R"({"v": 4})", [](const Json& j) { EXPECT_EQ(json::optional<int>(j, "v"), 4); }, std::nullopt},
        {"nullable: missing", R"({})", [](const Json& j) { json::nullable<int>(j, "v"); }, Kind::keyNotFound},
        {"nullable: null", R"({"v": null})", [](const Json& j) { EXPECT_EQ(json::nullable<int>(j, "v"), std::nullopt); }, std::nullopt},
        {"nullable: wrong type", R"({"v": true})", [](const Json& j) { json::nullable<int>(j, "v"); }, Kind::typeMismatch},
        {"the value read from is not an object", R"([1])", [](const Json& j) { json::optional<int>(j, "v"); }, Kind::typeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json document = json::parse(c.document);
        try {
            c.read(document);
            // Reached only when the read did not throw, so the row must not name a failure.
            EXPECT_FALSE(c.failure) << "decoded, but should fail";
        } catch (const DecodingError& error) {
            // ASSERT leaves the test here when no failure was expected, so the next line never
            // dereferences an empty optional.
            ASSERT_TRUE(c.failure) << "failed: " << error.what();
            EXPECT_EQ(error.kind(), *c.failure) << error.what();
        }
    }
}

struct Address {
    std::string city;
    std::optional<std::string> zip;
    static Address fromJson(const Json& j) { return {json::required<std::string>(j, "city"), json::optional<std::string>(j, "zip")}; }
    // set writes the key in any case, setIfPresent leaves it out when there is no value. An absent
    // zip therefore gives no "zip" key at all instead of a null.
    Json toJson() const {
        Json j = Json::object();
        json::set(j, "city", city);
        json::setIfPresent(j, "zip", zip);
        return j;
    }
    friend bool operator==(const Address&, const Address&) = default;
};

struct Item {
    std::u16string name;
    int count;
    static Item fromJson(const Json& j) { return {json::required<std::u16string>(j, "name"), json::required<int>(j, "count")}; }
    // JSON text is UTF-8, so the UTF-16 name goes through json::encode first, while count can be
    // stored directly.
    Json toJson() const { return Json{{"name", json::encode(name)}, {"count", count}}; }
    friend bool operator==(const Item&, const Item&) = default;
};

// Combines an array of objects, a nested object and an optional map, so that key paths with
// indexes, member names and map keys can all occur.
struct Order {
    std::vector<Item> items;
    Address address;
    std::optional<std::map<std::string, double>> prices;
    // Braced initialisers are evaluated left to right, so when several keys are bad the error is
    // about the first one in member order. The order must also match the declaration of the
    // members.
    static Order fromJson(const Json& j) {
        return {json::required<std::vector<Item>>(j, "items"), json::required<Address>(j, "address"),
                json::optional<std::map<std::string, double>>(j, "prices")};
    }
    Json toJson() const {
        Json j = Json::object();
        json::set(j, "items", items);
        json::set(j, "address", address);
        json::setIfPresent(j, "prices", prices);
        return j;
    }
    friend bool operator==(const Order&, const Order&) = default;
};

TEST(JsonStrictDecoding, ErrorsNameTheNestedKeyPath) {
    struct Case {
        const char* document;
        const char* keyPath;
        Kind kind;
    };
    // Names are joined by dots and indexes follow in brackets without one: the bad 1.5 in the
    // second item is at items[1].count. When the element itself has the wrong type, as with 7 in
    // place of an object, the path stops at items[0]. A missing key is still named in the path,
    // although nothing is there.
    const Case cases[] = {
        {R"({"items": [{"name": "a", "count": 1}, {"name": "b", "count": 1.5}], "address": {"city": "X"}})", "items[1].count", Kind::typeMismatch},
        {R"({"items": [], "address": {"city": null}})", "address.city", Kind::valueNotFound},
        {R"({"items": [], "address": {}})", "address.city", Kind::keyNotFound},
        {R"({"items": [], "address": {"city": "X"}, "prices": {"tea": "cheap"}})", "prices.tea", Kind::typeMismatch},
        {R"({"items": [7], "address": {"city": "X"}})", "items[0]", Kind::typeMismatch},
        {R"({"address": {"city": "X"}})", "items", Kind::keyNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        try {
            json::decode<Order>(json::parse(c.document));
            // This does not end the test, so the remaining rows still run after one row decodes by
            // mistake.
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.keyPath(), c.keyPath);
            EXPECT_EQ(error.kind(), c.kind);
            // The message itself must contain the path, so that a log line with only what() still
            // tells where decoding failed.
            EXPECT_NE(std::string(error.what()).find(c.keyPath), std::string::npos) << error.what();
        }
    }

    try {
        json::decode<Order>(json::parse(R"({"items": [{"name": "a", "count": "many"}], "address": {"city": "X"}})"));
        FAIL() << "decoded";
    } catch (const DecodingError& error) {
        // codingPath() keeps the steps apart, with an index as a step of its own; keyPath() would
        // give the same place as items[0].count.
        EXPECT_EQ(error.codingPath(), (std::vector<std::string>{"items", "[0]", "count"}));
        EXPECT_EQ(error.expected(), "integer");
        EXPECT_EQ(error.found(), "string");
    }
}

TEST(JsonEncoding, OmitsAbsentOptionalsAndRoundTrips) {
    // The name holds a character outside the basic plane, stored as a surrogate pair in UTF-16. It
    // must come out as one four-byte UTF-8 sequence, F0 9F 8D B5.
    const Order order{{{u"t\u00E9a \U0001F375", 2}}, {"Bern", std::nullopt}, std::map<std::string, double>{{"tea", 2.5}}};
    const Json encoded = json::encode(order);
    EXPECT_FALSE(encoded["address"].contains("zip"));
    // The literal is split before "a" because a hex escape takes every hex digit that follows, so
    // \xA9a would be read as one number.
    EXPECT_EQ(encoded["items"][0]["name"], "t\xC3\xA9" "a \xF0\x9F\x8D\xB5");
    EXPECT_EQ(json::decode<Order>(json::parse(json::serialize(encoded))), order);

    // items is empty here but still has to be written as a key: decoding requires it and would
    // otherwise throw keyNotFound.
    const Order withoutPrices{{}, {"Bern", "3000"}, std::nullopt};
    const Json sparse = json::encode(withoutPrices);
    EXPECT_FALSE(sparse.contains("prices"));
    EXPECT_EQ(sparse["address"]["zip"], "3000");
    EXPECT_EQ(json::decode<Order>(sparse), withoutPrices);
}

TEST(JsonText, BadTextFailsWithoutEchoingIt) {
    // The second text breaks off inside a string, where an error message might quote the input
    // near the fault. Empty input counts as corrupted as well, not as null.
    for (const char* text : {"", "{\"token\": \"s3cret", "[1,]", "{'a': 1}", "nul"}) {
        try {
            json::parse(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), Kind::dataCorrupted);
            EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos) << error.what();
        }
    }
    // Ill-formed UTF-8 in a value is replaced on output instead of throwing.
    EXPECT_EQ(json::serialize(Json("a\xFF")), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace platform::foundation
