/*
 * Holds the asset catalogue against the code that uses it, in both directions. Names come from the
 * symbol lists, the language variants, a computed series and a text scan of the sources; each must
 * be found, and the catalogue may hold no image beyond them. A second test installs the catalogue
 * in the view layer and checks the flag that each language variant gets from it.
 */
#include "Scribora/app-shell/AssetCatalogue.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/ui/Assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace Scribora {
namespace {

namespace ui = platform::ui;

class ShippedAssets : public ::testing::Test {
protected:
    // The resolver is global to the view layer, so it is cleared after the suite's last test and
    // none is left for suites that follow in the same process.
    static void TearDownTestSuite() { ui::setAssetImageResolver(nullptr); }

    const AssetCatalogue catalogue = *AssetCatalogue::load(std::filesystem::path(SCRIBORA_APP_SHELL_RESOURCES) /
                                                           AssetCatalogue::kFileName);
};

// At most one of the two flags is set; with both false the name is an image in the catalogue.
struct NamedAsset {
    std::string name;
    bool isColor = false;
    bool isSymbol = false;
    std::string where;
};

// Names given as literals to the asset lookups in the system's own sources
// (the platform layers ship no catalogue; tests make their own).
std::vector<NamedAsset> literalAssetNames() {
    // The first group is the kind of lookup and the second the quoted name, so
    // Image::named("not_found") gives Image::named and not_found. The leading word boundary keeps
    // Image from matching inside SystemImage. Names put together at run time don't match and have
    // to be added by hand in the test.
    static const std::regex lookup(
        R"re(\b(Image::named|Image|SystemImage|Color::asset|ImageResource|ColorResource)\s*[({]\s*"([^"]+)")re");
    std::vector<NamedAsset> found;
    const std::filesystem::path root = SCRIBORA_SOURCE_DIR;
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::recursive_directory_iterator();
         ++it) {
        const auto& path = it->path();
        const auto name = path.filename().string();
        if (it->is_directory() && (name == "build" || name == "node_modules" || name == "tests" || name == "platform" ||
                                   name == "testing" || name.starts_with("."))) {
            // Keeps the walk from going down into the skipped folder on the next step; continue
            // alone would only pass over the folder's own entry.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".hpp")) continue;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // The match iterators point into this string, so it needs a name and must outlive the
        // loop. Holding the whole file also lets a lookup broken over two lines match.
        const std::string source = text.str();
        for (auto match = std::sregex_iterator(source.begin(), source.end(), lookup); match != std::sregex_iterator();
             ++match) {
            const std::string kind = (*match)[1];
            found.push_back({(*match)[2], kind.find("Color") != std::string::npos, kind == "SystemImage",
                             std::filesystem::relative(path, root).string()});
        }
    }
    return found;
}

TEST_F(ShippedAssets, EveryNameTheCodeRefersToIsInTheCatalogue) {
    // A set, because names repeat and the closing comparison needs them sorted and single. Each
    // image name must be in it by then, or the catalogue seems to ship one too many.
    std::set<std::string> images;
    for (const auto* symbol : allImageResources()) images.insert(symbol->name);
    for (const auto* symbol : allColorResources()) {
        // Colours are looked up in the light scheme and stay out of the set, so the closing
        // comparison covers images alone.
        EXPECT_TRUE(catalogue.color(symbol->name, ui::ColorScheme::light)) << symbol->name;
    }
    for (const auto& variant : SupportedLanguageVariant::allCases()) images.insert(variant.flagImageName());
    images.insert("not_found");
    // The status item's count images, looked up by a computed name.
    for (int count = 1; count <= 99; ++count) images.insert("errorCount-" + std::to_string(count));
    for (const auto& name : images) {
        const auto image = catalogue.image(name);
        ASSERT_TRUE(image) << name;
        // An entry counts as drawable if it has layers of its own or names a symbol that the
        // system knows.
        EXPECT_TRUE(!image->layers.empty() || ui::isSystemSymbol(image->symbolName)) << name;
    }

    const auto literals = literalAssetNames();
    for (const auto& literal : literals) {
        if (literal.isSymbol) {
            // Symbol names are checked against the system's symbols, not the catalogue, and so
            // don't join the set.
            EXPECT_TRUE(ui::isSystemSymbol(literal.name)) << literal.name << " in " << literal.where;
        } else if (literal.isColor) {
            EXPECT_TRUE(catalogue.color(literal.name, ui::ColorScheme::light)) << literal.name << " in " << literal.where;
        } else {
            EXPECT_TRUE(catalogue.image(literal.name)) << literal.name << " in " << literal.where;
            images.insert(literal.name);
        }
    }
    // The scan sees the lookups: the fallback flag is named in the sources.
    EXPECT_TRUE(std::any_of(literals.begin(), literals.end(), [](const auto& l) { return l.name == "not_found"; }));

    // And the catalogue ships nothing that nothing refers to.
    EXPECT_EQ(catalogue.imageNames(), std::vector<std::string>(images.begin(), images.end()));
}

TEST_F(ShippedAssets, EveryLanguageVariantShowsItsOwnFlag) {
    // Has to come before the flags are asked for, since their assets are found through the view
    // layer.
    catalogue.installInViewLayer();
    for (const auto& variant : SupportedLanguageVariant::allCases()) {
        const auto flag = variant.flagImage();
        EXPECT_EQ(flag.name, variant.flagImageName()) << variant.variantCode();
        ASSERT_TRUE(flag.asset) << variant.variantCode();
        EXPECT_EQ(flag.size, (ui::Size{24, 16})) << variant.variantCode();
        // A template image is drawn in a single tint, which would lose the flag's colours.
        EXPECT_FALSE(flag.isTemplate) << "a flag keeps its colours: " << variant.variantCode();
    }
}

}  // namespace
}  // namespace Scribora
