#include "Scribora/app-shell/LocalizedStrings.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/ui/View.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace Scribora {
namespace {

using platform::foundation::Bundle;

const std::string kStringsResources = SCRIBORA_APP_SHELL_RESOURCES;

// The main bundle is our resources folder for every test of this file.
class LocalizedStringsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Bundle::setMain(Bundle::open(kStringsResources)); }
    static void TearDownTestSuite() { Bundle::setMain(std::nullopt); }
};

// How often each key is defined in the table file, read line by line so that
// a duplicate is not hidden by the parser.
std::map<std::string, int> keyCountsInTable() {
    std::ifstream in(kStringsResources + "/en.lproj/Localizable.strings");
    std::map<std::string, int> counts;
    const std::regex entry(R"re(^\s*"([^"]+)"\s*=)re");
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, entry)) ++counts[match[1]];
    return counts;
}

TEST_F(LocalizedStringsTest, EveryCatalogueKeyIsInTheTableExactlyOnceAndTheTableHasNoOthers) {
    const auto& catalogue = localizedCatalogue();
    std::set<std::string> keys;
    for (const auto* entry : catalogue) EXPECT_TRUE(keys.insert(entry->key()).second) << entry->key();
    EXPECT_EQ(catalogue.size(), 377u);

    const auto counts = keyCountsInTable();
    for (const auto& key : keys) {
        auto it = counts.find(key);
        EXPECT_TRUE(it != counts.end() && it->second == 1) << key << " appears " << (it == counts.end() ? 0 : it->second);
    }
    for (const auto& [key, count] : counts) EXPECT_TRUE(keys.contains(key)) << "not in the catalogue: " << key;

    // Every text is a real text, not its key coming back.
    for (const auto* entry : catalogue) {
        const auto& text = (*entry)();
        EXPECT_FALSE(text.empty()) << entry->key();
        EXPECT_NE(text, entry->key()) << entry->key();
    }
}

TEST_F(LocalizedStringsTest, EntriesReadTheTableAndAMissingKeyYieldsTheKey) {
    EXPECT_EQ(Strings::GeneralCancel(), "Cancel");
    EXPECT_EQ(&Strings::GeneralCancel(), &Strings::GeneralCancel());
    EXPECT_EQ(std::string(Strings::MenuBarPopoverSectionAccountDescritpion.key()),
              "MenuBarPopoverSectionAccountDescritpion");
    EXPECT_EQ(localizedText("NoSuchKeyInTheTable"), "NoSuchKeyInTheTable");
    EXPECT_EQ(Strings::lang_ca_es_valencia(), "Catalan (Valencian)");

    installLocalizedStringsInViewLayer();
    EXPECT_EQ(platform::ui::localizedString("GeneralRetry"), "Try again");
    EXPECT_EQ(platform::ui::localizedString("NoSuchKeyInTheTable"), "NoSuchKeyInTheTable");
}

TEST_F(LocalizedStringsTest, TextsThatViewsFillInCarryAPlaceholder) {
    for (const auto* entry : {&Strings::MenuBarPopoverQuit, &Strings::SettingsTitle, &Strings::MenuBarHintReadyTitle,
                              &Strings::MenuBarPopoverPauseCheckingMinutes, &Strings::FixAllConfirmAlertTitle,
                              &Strings::AlertQuitAppDescription, &Strings::EmergencyUpdateDescription}) {
        EXPECT_NE(replacingPlaceholder((*entry)(), "X"), (*entry)()) << entry->key();
    }
    // Plain replacement of "%{brand}" is what some views do.
    EXPECT_NE(Strings::AlertQuitAppDescription().find("%{brand}"), std::string::npos);
}

struct PlaceholderCase {
    const char* text;
    const char* value;
    const char* expected;
};

TEST(ReplacingPlaceholder, ReplacesEachPlaceholderOnItsOwn) {
    const PlaceholderCase cases[] = {
        {"Quit %{brand}", "Scribora", "Quit Scribora"},
        {"No placeholder here", "Scribora", "No placeholder here"},
        // Two on one line keep the words between them.
        {"%{brand} checks %{app} texts", "X", "X checks X texts"},
        {"Line %{a}\nand %{b}", "1", "Line 1\nand 1"},
        {"Empty %{} stays", "X", "Empty %{} stays"},
        {"Unclosed %{brand", "X", "Unclosed %{brand"},
        {"Percent % and {brace}", "X", "Percent % and {brace}"},
        {"Price %{p}", "$1 \\0", "Price $1 \\0"},
        {"Für %{n} Minuten – ok", "15", "Für 15 Minuten – ok"},
        {"", "X", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(replacingPlaceholder(c.text, c.value), c.expected) << c.text;
}

}  // namespace
}  // namespace Scribora
