#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/TranslationLanguage.hpp"
#include "MXCore/WriteAheadResponse.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace MXCore {
namespace {

TEST(TranslationLanguageTests, FiftyCasesInTheEngineOrderWithCodesAndEnglishNames) {
    const auto& all = TranslationLanguage::allCases();
    ASSERT_EQ(all.size(), 50u);
    EXPECT_EQ(all.front().code(), "de");
    EXPECT_EQ(all.back().code(), "zh");
    EXPECT_EQ(all[3].rawValue(), "English");
    std::set<std::string_view> names;
    for (auto language : all) names.insert(language.rawValue());
    EXPECT_EQ(names.size(), 50u);
    EXPECT_EQ(TranslationLanguage(TranslationLanguage::ceb).code().size(), 3u);
    EXPECT_EQ(TranslationLanguage(TranslationLanguage::or_).code(), "or");
}

TEST(TranslationLanguageTests, FromRawValueMatchesTheEnglishNameExactly) {
    EXPECT_EQ(TranslationLanguage::fromRawValue("Japanese"), TranslationLanguage(TranslationLanguage::ja));
    EXPECT_EQ(TranslationLanguage::fromRawValue("Afrikaans"), TranslationLanguage(TranslationLanguage::af));
    for (const char* none : {"Africaans", "german", "de", ""}) EXPECT_FALSE(TranslationLanguage::fromRawValue(none)) << none;
}

TEST(WriteAheadResponseTests, DecodingAndEquality) {
    const JSONDecoder decoder;
    const auto minimal = decoder.decode<WriteAheadResponse>(R"({"suggestions": [], "statusCode": 200})");
    EXPECT_FALSE(minimal.errorMessage);
    EXPECT_FALSE(minimal.usageLeft);
    EXPECT_THROW(decoder.decode<WriteAheadResponse>(R"({"suggestions": []})"), platform::foundation::json::DecodingError);
    EXPECT_THROW(decoder.decode<WriteAheadResponse>(R"({"suggestions": [{"id": "1"}], "statusCode": 200})"),
                 platform::foundation::json::DecodingError);

    const char* full = R"({"suggestions": [{"id": "1", "texts": [{"text": "go on"}]}], "statusCode": 200, "usageLeft": 3})";
    const auto a = decoder.decode<WriteAheadResponse>(full);
    auto b = a;
    EXPECT_EQ(a, b);
    b.usageLeft = 2;
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace MXCore
