/*
 * Renders two action button rows in a view host and checks their colours, layout and clicks
 * against the drawn pixels and the frames found. The fixture loads the application's asset
 * catalogue and installs it, so the expected colours are resolved from the same names as the drawn
 * ones. The host builds its content from a closure over the fixture's members, so a member changed
 * later shows only after the content is invalidated. Pointer events are followed by an update
 * before the pixels are read.
 */
#include "Scribora/app-shell/AssetCatalogue.hpp"
#include "Scribora/focus-tracking/CorrectionActionButton.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;

constexpr double kCardWidth = 260;
// Far too long for the 212 points a label gets, so its row has to wrap.
const std::string kLongLabel = "Add this word to the personal dictionary of every language you write in";

// Two rows as a card stacks them, drawn with the application's catalogue.
class CorrectionActionButtonTest : public ::testing::Test {
protected:
    CorrectionActionButtonTest() {
        const auto catalogue =
            AssetCatalogue::load(std::filesystem::path(SCRIBORA_APP_RESOURCES) / AssetCatalogue::kFileName);
        // A fatal assertion cannot be used in a constructor, hence the expectation followed by the
        // check of the pointer-like result.
        EXPECT_TRUE(catalogue);
        if (catalogue) catalogue->installInViewLayer();
    }

    static ui::RGBA asset(const std::string& name) { return ui::Color::asset(name).resolve(ui::ColorScheme::light); }
    // Colour components run from 0 to 1 and pixels from 0 to 255. The tolerance absorbs rounding:
    // a component of 0.5 becomes 127.5 and accepts 125 to 130.
    static ::testing::AssertionResult shows(ui::Bitmap::Pixel pixel, ui::RGBA color) {
        const auto near = [](int actual, double expected) { return std::abs(actual - expected * 255) <= 2.5; };
        if (near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b) && near(pixel.a, color.a))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel rgba(" << int(pixel.r) << "," << int(pixel.g) << ","
                                             << int(pixel.b) << "," << int(pixel.a) << ")";
    }
    // The fill in the row's leading padding, clear of icon and label.
    ui::Bitmap::Pixel fill(const std::string& row) {
        // Four points in is the middle of the 8-point leading padding, so neither icon nor label
        // can colour the sample.
        const auto frame = host.find(row)->frame;
        return host.render().at(int(frame.x + 4), int(frame.midY()));
    }
    std::optional<ui::Element> label(const std::string& text) {
        ui::Query query = ui::Query::byText(text);
        query.kind = ui::ViewKind::text;
        return host.find(query);
    }
    // The image query covers both rows, so the row is told by height: the image whose vertical
    // centre lies between the row's top and bottom belongs to it.
    std::optional<ui::Element> icon(const std::string& row) {
        const auto frame = host.find(row)->frame;
        ui::Query images;
        images.kind = ui::ViewKind::image;
        for (const auto& image : host.findAll(images)) {
            if (image.frame.midY() > frame.y && image.frame.midY() < frame.maxY()) return image;
        }
        return std::nullopt;
    }

    platform::runtime::TestLoop loop;
    int ignores = 0;
    bool startHovered = false;
    ui::Color tint = ui::Color::asset("color-icon-selected");
    // The closure reads the counter, the hover flag and the tint through the captured fixture, so
    // they are declared, and thus initialised, before the host.
    ui::ViewHost host{[this] {
                          return ui::VStack(ui::HorizontalAlignment::leading, 0,
                                            {CorrectionActionButton{"Ignore", ImageResource::iconIgnore(),
                                                                    [this] { ++ignores; }, tint, startHovered}
                                                 .body()
                                                 .accessibilityIdentifier("short"),
                                             CorrectionActionButton{kLongLabel, ImageResource::iconDictionary(), [] {},
                                                                    tint}
                                                 .body()
                                                 .accessibilityIdentifier("long")});
                      },
                      {kCardWidth, 120}};
};

TEST_F(CorrectionActionButtonTest, HoverSwitchesTheBackgroundBetweenTheCataloguesColours) {
    EXPECT_TRUE(shows(fill("short"), asset("color-bgnd-default")));
    host.find("short")->hover();
    host.update();
    EXPECT_TRUE(shows(fill("short"), asset("color-brand-subtle")));
    EXPECT_TRUE(shows(fill("long"), asset("color-bgnd-default"))) << "only the row under the pointer";
    host.find("long")->hover();
    host.update();
    EXPECT_TRUE(shows(fill("short"), asset("color-bgnd-default")));
    EXPECT_TRUE(shows(fill("long"), asset("color-brand-subtle")));
    host.mouseExited();
    host.update();
    EXPECT_TRUE(shows(fill("long"), asset("color-bgnd-default")));
}

// The flag is set after the host exists, so the content has to be invalidated for the row to be
// built again with it. No pointer event takes part.
TEST_F(CorrectionActionButtonTest, ARowBuiltHoveredStartsHighlighted) {
    startHovered = true;
    host.invalidate();
    EXPECT_TRUE(shows(fill("short"), asset("color-brand-subtle")));
}

TEST_F(CorrectionActionButtonTest, TheIconKeepsItsFrameAndTheLabelTakesTheRestOfTheWidth) {
    for (const std::string row : {"short", "long"}) {
        SCOPED_TRACE(row);
        const auto image = icon(row);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->frame.width, CorrectionActionButton::kIconSide);
        EXPECT_EQ(image->frame.height, CorrectionActionButton::kIconSide);
        EXPECT_EQ(image->frame.x, 8) << "after the leading padding";
    }
    // Leading padding, icon and spacing before it, the trailing padding after.
    const double labelWidth = kCardWidth - 8 - 16 - 8 - 16;
    // The label starts after 8 of padding, 16 of icon and 8 of spacing, which makes 32. Its width
    // is 260 - 48 = 212 whatever the text, so a short label fills the row too.
    EXPECT_EQ(label("Ignore")->frame.x, 32);
    EXPECT_EQ(label("Ignore")->frame.width, labelWidth);
    EXPECT_EQ(label(kLongLabel)->frame.width, labelWidth);
    EXPECT_GT(host.find("long")->frame.height, host.find("short")->frame.height) << "the long label wraps";
}

TEST_F(CorrectionActionButtonTest, TheIconIsDrawnInItsTint) {
    const auto frame = icon("short")->frame;
    // At scale 2 each point covers two pixels per side, so the frame's edges are doubled before
    // the bitmap is indexed.
    const auto bitmap = host.render(2);
    int tinted = 0, black = 0;
    for (int y = int(frame.y * 2); y < int(frame.maxY() * 2); ++y) {
        for (int x = int(frame.x * 2); x < int(frame.maxX() * 2); ++x) {
            const auto pixel = bitmap.at(x, y);
            tinted += bool(shows(pixel, asset("color-icon-selected")));
            // The alpha condition leaves out transparent pixels, whose colour components may be
            // zero without anything black being drawn.
            black += pixel.r < 40 && pixel.g < 40 && pixel.b < 40 && pixel.a > 200;
        }
    }
    EXPECT_GT(tinted, 20);
    EXPECT_EQ(black, 0) << "the catalogue draws the icon in black";
}

TEST_F(CorrectionActionButtonTest, EachClickRunsTheActionOnce) {
    EXPECT_TRUE(host.find("short")->tap());
    EXPECT_EQ(ignores, 1);
    EXPECT_TRUE(host.findText("Ignore")->tap());
    // x is 256 of 260, inside the 16 points of trailing padding, where there is neither icon nor
    // label.
    EXPECT_TRUE(host.click({kCardWidth - 4, host.find("short")->frame.midY()})) << "the trailing padding is the row too";
    EXPECT_EQ(ignores, 3);
}

}  // namespace
}  // namespace Scribora::testing
