/*
 * Checks the catalogue of paraphrasing modes and the storage of the last used ones, which are kept
 * as identifiers and looked up in the catalogue when read.
 */
#include "Scribora/proposal-cards/LastUsedParaphrasingModes.hpp"

#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>

namespace Scribora {
namespace {

using platform::foundation::PropertyValue;
using ::testing::ElementsAre;

std::vector<std::string> ids(const std::vector<ParaphrasingMode>& modes) {
    std::vector<std::string> result;
    for (const auto& mode : modes) result.push_back(mode.id);
    return result;
}

TEST(ParaphrasingModeTests, CatalogueAndLookup) {
    EXPECT_THAT(ids(ParaphrasingMode::allModes()),
                ElementsAre("general", "formality", "paraphrase", "shortened", "simplicity", "creative", "expanded",
                            "academic", "natural"));
    EXPECT_EQ(ParaphrasingMode::withID("natural")->id, "natural");
    // The lookup knows neither the filter value "all" nor another case of a known identifier. Both
    // give std::nullopt, so a result may be dereferenced only for identifiers in the catalogue.
    EXPECT_EQ(ParaphrasingMode::withID("all"), std::nullopt);
    EXPECT_EQ(ParaphrasingMode::withID("General"), std::nullopt);
    EXPECT_TRUE(ParaphrasingMode::allModes()[0].supportedLanguages.all);
    // Identity is the identifier alone.
    EXPECT_EQ((ParaphrasingMode{"creative", {}}), *ParaphrasingMode::withID("creative"));
}

TEST(LastUsedParaphrasingModesTests, StoredIdentifiersReadBackAsKnownModesInOrder) {
    // Declared before the store so that it outlives it, as locals are destroyed in reverse order.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    SettingsStore store{platform::foundation::UserDefaults(kAppGroupSuiteName)};

    EXPECT_EQ(lastUsedParaphrasingModes(store), std::nullopt);
    setLastUsedParaphrasingModes(store, std::vector<ParaphrasingMode>{*ParaphrasingMode::withID("natural"),
                                                                      *ParaphrasingMode::withID("general")});
    EXPECT_THAT(*store.defaults().stringArray(SettingsKey::lastUsedParaphrasingModes), ElementsAre("natural", "general"));

    // Writes identifiers directly to plant one the catalogue lacks. Reading drops it and keeps the
    // order of the other two.
    store.setLastUsedParaphrasingModeIDs(std::vector<std::string>{"formality", "retired-mode", "academic"});
    EXPECT_THAT(ids(*lastUsedParaphrasingModes(store)), ElementsAre("formality", "academic"));

    // With no known identifier left the result is an empty list, which differs from std::nullopt,
    // the answer when nothing is stored.
    store.setLastUsedParaphrasingModeIDs(std::vector<std::string>{"retired-mode"});
    EXPECT_TRUE(lastUsedParaphrasingModes(store)->empty());

    // Setting std::nullopt removes the stored object instead of writing an empty list.
    setLastUsedParaphrasingModes(store, std::nullopt);
    EXPECT_EQ(store.defaults().object(SettingsKey::lastUsedParaphrasingModes), std::nullopt);
}

}  // namespace
}  // namespace Scribora
