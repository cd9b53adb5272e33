#include "Scribora/app-shell/AssetCatalogue.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"

#include "platform/ui/Host.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <unordered_set>

namespace Scribora {
namespace {

namespace ui = platform::ui;
using platform::foundation::Bundle;

const std::string kResources = SCRIBORA_APP_SHELL_RESOURCES;

class AssetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Bundle::setMain(Bundle::open(kResources)); }
    static void TearDownTestSuite() { Bundle::setMain(std::nullopt); }

    AssetCatalogue catalogue = AssetCatalogue::ofBundle(*Bundle::open(kResources));
};

// The flag images are named by the language variants (settings store), whose
// tests hold the catalogue's images to the names the code uses.
TEST_F(AssetTest, EverySymbolHasItsAssetAndTheCatalogueNoOtherColours) {
    std::vector<std::string> colorNames, imageNames;
    for (const auto* symbol : allColorResources()) {
        colorNames.push_back(symbol->name);
        const auto light = catalogue.color(symbol->name, ui::ColorScheme::light);
        const auto dark = catalogue.color(symbol->name, ui::ColorScheme::dark);
        EXPECT_TRUE(light && dark) << symbol->name;
    }
    for (const auto* symbol : allImageResources()) {
        imageNames.push_back(symbol->name);
        const auto image = catalogue.image(symbol->name);
        ASSERT_TRUE(image) << symbol->name;
        EXPECT_TRUE(!image->layers.empty() || ui::isSystemSymbol(image->symbolName)) << symbol->name;
    }
    EXPECT_EQ(colorNames.size(), 49u);
    EXPECT_EQ(imageNames.size(), 58u);
    std::sort(colorNames.begin(), colorNames.end());
    EXPECT_EQ(catalogue.colorNames(), colorNames);
}

TEST_F(AssetTest, ColoursDifferByAppearanceWhereTheyShouldAndMissingNamesAnswerNone) {
    const auto light = catalogue.color("color-text-default", ui::ColorScheme::light);
    const auto dark = catalogue.color("color-text-default", ui::ColorScheme::dark);
    ASSERT_TRUE(light && dark);
    EXPECT_NE(*light, *dark);
    EXPECT_EQ(catalogue.color("color-static-light", ui::ColorScheme::light),
              catalogue.color("color-static-light", ui::ColorScheme::dark));
    EXPECT_FALSE(catalogue.color("color-does-not-exist", ui::ColorScheme::light));
    EXPECT_FALSE(catalogue.image("image-does-not-exist"));
    EXPECT_EQ(parseHexColor("#FF000080"), (ui::RGBA{1, 0, 0, 128 / 255.0}));
    for (const char* bad : {"", "FF0000", "#FF00", "#GG0000", "#FF0000800"}) EXPECT_FALSE(parseHexColor(bad)) << bad;
}

TEST_F(AssetTest, SymbolsNameTheirAssetInTheMainBundleAndHashAlike) {
    EXPECT_EQ(ColorResource::colorTextDefault().name, "color-text-default");
    EXPECT_EQ(ColorResource::accentColor().name, "AccentColor");
    EXPECT_EQ(ImageResource::iconCheck().name, "icon_check");
    EXPECT_EQ(ImageResource::scribora().bundle.bundlePath(), resourceBundle().bundlePath());

    const ImageResource copy{"icon_check", resourceBundle()};
    EXPECT_EQ(copy, ImageResource::iconCheck());
    EXPECT_EQ(std::hash<ImageResource>()(copy), std::hash<ImageResource>()(ImageResource::iconCheck()));
    std::unordered_set<ImageResource> set{ImageResource::iconCheck(), copy, ImageResource::iconClose()};
    EXPECT_EQ(set.size(), 2u);
}

TEST_F(AssetTest, InstalledCatalogueResolvesAssetColoursOfTheViewLayer) {
    catalogue.installInViewLayer();
    const auto color = ColorResource::colorBrandDefault().color();
    EXPECT_EQ(color.tryResolve(ui::ColorScheme::light), catalogue.color("color-brand-default", ui::ColorScheme::light));
    EXPECT_EQ(color.tryResolve(ui::ColorScheme::dark), catalogue.color("color-brand-default", ui::ColorScheme::dark));
    EXPECT_FALSE(ui::Color::asset("color-missing").tryResolve(ui::ColorScheme::light));
    ASSERT_TRUE(ui::resolveAssetImage("icon_bin"));
    EXPECT_TRUE(ui::resolveAssetImage("icon_bin")->isTemplate);
}

TEST(AssetCatalogueLoading, OutlinesThroughPointsAndTheirMistakes) {
    const test_support::TemporaryDirectory folder;
    const auto file = folder.path() / "Assets.json";
    const auto load = [&](const std::string& layer) {
        std::ofstream(file) << R"({"colors":{},"images":{"i":{"size":[10,10],"layers":[)" << layer << "]}}}";
        return AssetCatalogue::load(file);
    };
    const auto triangle = load(R"({"shape":"polygon","points":[[0,0],[10,0],[5,8]],"color":"#FF0000"})");
    ASSERT_TRUE(triangle);
    const auto image = triangle->image("i");
    const auto& path = image->layers.at(0).path;
    EXPECT_EQ(path.elements().size(), 4u);
    EXPECT_EQ(path.elements().back().type, ui::Path::Element::Type::close);
    EXPECT_EQ(path.bounds(), (ui::Rect{0, 0, 10, 8}));
    EXPECT_TRUE(load(R"({"shape":"polyline","points":[[0,0],[10,10]],"color":"#FF0000","stroke":1})"));
    for (const char* bad : {R"({"shape":"polygon","points":[[0,0]],"color":"#FF0000"})",
                            R"({"shape":"polygon","points":[[0,0,1],[2,2]],"color":"#FF0000"})",
                            R"({"shape":"polyline","points":[[0,0],[10,10]],"color":"#FF0000"})",
                            R"({"shape":"star","rect":[0,0,1,1],"color":"#FF0000"})"}) {
        EXPECT_FALSE(load(bad)) << bad;
    }
}

TEST(AssetCatalogueLoading, AFileThatIsNoCatalogueLoadsAsNone) {
    EXPECT_FALSE(AssetCatalogue::load("/nonexistent/Assets.json"));
    EXPECT_FALSE(AssetCatalogue::load(kResources + "/en.lproj/Localizable.strings"));
}

}  // namespace
}  // namespace Scribora
