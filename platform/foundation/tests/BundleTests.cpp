/*
 * Opens a small application bundle on disk and checks its info dictionary, resource lookup,
 * localized strings and the process-wide main bundle. The fixture builds Sample.app in a temporary
 * home before each test, and the tests reach it by path through Bundle::open. The last test needs
 * no bundle: it feeds table text straight to parseStringsFile, the form that the .strings files of
 * the fixture are written in.
 */
#include "platform/foundation/Bundle.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/StringsFile.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform::foundation;

// An application bundle in a fresh folder.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        bundlePath = home.root() / "Applications" / "Sample.app";
        // The folders come first because atomicWriteFile throws when the parent folder is missing.
        // Contents/MacOS stays empty, so executablePath() is expected to name a file that does not
        // exist here.
        std::filesystem::create_directories(bundlePath / "Contents/MacOS");
        std::filesystem::create_directories(bundlePath / "Contents/Resources/en.lproj");
        write("Contents/Info.plist",
              encodePropertyList(PropertyValue::Dictionary{{"CFBundleIdentifier", "com.example.sample"},
                                                           {"CFBundleName", "Sample"},
                                                           {"CFBundleExecutable", "Sample"},
                                                           {"CFBundleShortVersionString", "3.1.0"},
                                                           {"CFBundleVersion", "1234"},
                                                           {"LSUIElement", true}},
                                 PropertyListFormat::xml));
        write("Contents/Resources/logo.png", "png");
        write("Contents/Resources/en.lproj/Help.html", "html");
        // The table mixes both comment styles, a quoted and a bare key, and a %{name} placeholder
        // that lookup must hand back untouched.
        write("Contents/Resources/en.lproj/Localizable.strings",
              "/* Greetings */\n\"Hello\" = \"Hello, %{name}!\";\n// a line comment\nGoodbye = \"Bye\";\n");
    }

    void write(const std::string& relative, const std::string& bytes) { atomicWriteFile(bundlePath / relative, bytes); }

    test_support::TemporaryHome home;
    std::filesystem::path bundlePath;
};

TEST_F(BundleTest, ReadsTheInfoDictionaryAndFindsItsParts) {
    const auto bundle = Bundle::open(bundlePath);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundlePath(), bundlePath);
    EXPECT_EQ(bundle->bundleIdentifier(), "com.example.sample");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleShortVersionString"), PropertyValue("3.1.0"));
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("LSUIElement"), PropertyValue(true));
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("Missing"), std::nullopt);
    EXPECT_EQ(bundle->executablePath(), bundlePath / "Contents/MacOS/Sample");
    EXPECT_EQ(bundle->resourcePath(), bundlePath / "Contents/Resources");

    // The extension may be given apart, as part of the name, or with its leading dot. Help.html
    // lies only in en.lproj, so the search must go into the language folder although the caller
    // names no language.
    EXPECT_EQ(bundle->urlForResource("logo", "png"), bundlePath / "Contents/Resources/logo.png");
    EXPECT_EQ(bundle->urlForResource("logo.png", ""), bundlePath / "Contents/Resources/logo.png");
    EXPECT_EQ(bundle->urlForResource("Help", ".html"), bundlePath / "Contents/Resources/en.lproj/Help.html");
    EXPECT_EQ(bundle->urlForResource("logo", "jpg"), std::nullopt);

    EXPECT_EQ(Bundle::open(home.root() / "Missing.app"), std::nullopt);
    // A folder without Info.plist is a bundle with an empty dictionary.
    const auto plain = Bundle::open(home.root());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bundleIdentifier(), std::nullopt);
}

TEST_F(BundleTest, LocalizedStringsComeFromTheTableOrFallBackToTheValueThenTheKey) {
    const auto bundle = Bundle::open(bundlePath);
    ASSERT_TRUE(bundle);
    // The order is table entry, then the given value, then the key. An empty value counts as none:
    // "Hello" with value "" and a table that does not exist gives "Hello", not "".
    EXPECT_EQ(bundle->localizedString("Hello"), "Hello, %{name}!");
    EXPECT_EQ(bundle->localizedString("Goodbye"), "Bye");
    EXPECT_EQ(bundle->localizedString("Unknown"), "Unknown");
    EXPECT_EQ(bundle->localizedString("Unknown", "Fallback"), "Fallback");
    EXPECT_EQ(bundle->localizedString("Hello", "", "MissingTable"), "Hello");

    // A damaged table gives every key back as it is.
    write("Contents/Resources/en.lproj/Broken.strings", "\"Hello\" = \"unterminated;\n");
    EXPECT_EQ(bundle->localizedString("Hello", "", "Broken"), "Hello");
}

TEST_F(BundleTest, TheMainBundleCanBeReplacedForTests) {
    // The replacement is shared by the whole process, so it has to be undone with nullopt before
    // the test ends, or later users of Bundle::main() would still get Sample.app.
    Bundle::setMain(Bundle::open(bundlePath));
    EXPECT_EQ(Bundle::main().bundleIdentifier(), "com.example.sample");
    Bundle::setMain(std::nullopt);
    // The test executable lives in no .app folder: its own folder is its bundle.
    EXPECT_EQ(Bundle::main().bundlePath(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

TEST(StringsFileTest, ParsesTheTableForm) {
    struct Case {
        const char* name;
        std::string text;
        // An empty table means valid text without entries; nullopt means the text could not be
        // parsed. One bad entry fails the whole text.
        std::optional<std::map<std::string, std::string>> table;
    };
    using Table = std::map<std::string, std::string>;
    // Raw strings keep the backslashes, so the parser itself has to decode the escapes.
    // \UD83D\UDE00 is a surrogate pair that must join into U+1F600, the four bytes F0 9F 98 80.
    // The UTF-16 row needs its length because of the NULs: 2 bytes of mark plus 8 characters of 2
    // bytes make 18.
    const Case cases[] = {
        {"empty", "", Table{}},
        {"comments only", "/* a */ // b\n", Table{}},
        {"escapes", R"("k" = "line\nnext \"quoted\" back\\slash \t tab";)",
         Table{{"k", "line\nnext \"quoted\" back\\slash \t tab"}}},
        {"unicode escapes", R"("k" = "\U00e9 \UD83D\UDE00";)", Table{{"k", "\xC3\xA9 \xF0\x9F\x98\x80"}}},
        {"key only", R"("Same";)", Table{{"Same", "Same"}}},
        {"bare words", "key.one = value_1;", Table{{"key.one", "value_1"}}},
        {"later entry wins", R"("a" = "1"; "a" = "2";)", Table{{"a", "2"}}},
        {"utf-8 mark", "\xEF\xBB\xBF\"a\" = \"b\";", Table{{"a", "b"}}},
        {"utf-16 little endian", std::string("\xFF\xFE\"\0a\0\"\0=\0\"\0b\0\"\0;\0", 18), Table{{"a", "b"}}},
        {"missing semicolon", R"("a" = "b")", std::nullopt},
        {"missing value", R"("a" = ;)", std::nullopt},
        {"unterminated comment", "/* open", std::nullopt},
        {"unterminated string", R"("a" = "b;)", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseStringsFile(c.text), c.table) << c.name;
}

}  // namespace
