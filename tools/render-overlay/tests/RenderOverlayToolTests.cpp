// Runs render-overlay on the plain editor as a user would and looks at the
// picture it writes: the engine's mistakes are underlined in their kind's
// colour under their character cells, and nothing else is.

#include "Scribora/app-shell/AssetCatalogue.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/ui/Draw.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <cairo.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;

// The picture shows the editor window (150, 100) with a margin of 20 points.
constexpr double kOriginX = 130, kOriginY = 80;

// The plain editor's text as its application lays it out, in global coordinates.
const platform::desktop::TextLayout& plainEditorLayout() {
    static platform::desktop::Desktop desktop;
    static const auto layout = [] {
        const auto pid = platform::desktop::loadFixture(desktop, std::filesystem::path(AX_FIXTURES_DIR) / "plain-editor.json");
        return desktop.layout(*desktop.find(pid, "body"));
    }();
    return *layout;
}

struct Cells {
    int line, column, length;
    platform::desktop::Rect global() const {
        const auto& layout = plainEditorLayout();
        return *layout.boundsForRange({layout.rangeForLine(line)->location + column, length});
    }
    // In the picture.
    ui::Rect rect() const {
        const auto bounds = global();
        return {bounds.minX() - kOriginX, bounds.minY() - kOriginY, bounds.width(), bounds.height()};
    }
    // As the tool prints an underline's rectangle: the checker keeps a
    // mistake's rectangles rounded to half points.
    std::string printed() const {
        const auto bounds = global();
        const auto half = [](double value) { return std::round(value * 2) / 2; };
        char text[96];
        std::snprintf(text, sizeof text, "%g,%g,%g,%g", half(bounds.minX()), half(bounds.minY()), half(bounds.width()),
                      half(bounds.height()));
        return text;
    }
};

ui::Bitmap loadPNG(const std::string& path) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    return ui::render::bitmapOf(surface.get());
}

ui::RGBA colourNamed(const std::string& name) {
    static const auto catalogue =
        Scribora::AssetCatalogue::ofBundle(*platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES));
    return catalogue.color(name, ui::ColorScheme::light).value_or(ui::RGBA{});
}

bool shows(ui::Bitmap::Pixel pixel, ui::RGBA colour) {
    auto near = [](int actual, double expected) { return std::abs(actual - expected * 255) <= 3; };
    return near(pixel.r, colour.r) && near(pixel.g, colour.g) && near(pixel.b, colour.b);
}

// The whole pixels along the cells' bottom edge (those the edges cut are left out).
int pixelsAlong(const Cells& cells) {
    const ui::Rect rect = cells.rect();
    return int(std::floor(rect.maxX())) - int(std::ceil(rect.minX()));
}

// How many of them show the colour.
int underlinedPixels(const ui::Bitmap& picture, const Cells& cells, ui::RGBA colour) {
    const ui::Rect rect = cells.rect();
    int count = 0;
    for (int x = int(std::ceil(rect.minX())); x < int(std::floor(rect.maxX())); ++x)
        count += shows(picture.at(x, int(rect.maxY() - 1)), colour);
    return count;
}

TEST(RenderOverlayTool, UnderlinesTheMistakesTheEngineFindsAndNothingElse) {
    test_support::TemporaryDirectory home("render-overlay");
    const std::string picture = (home.path() / "editor.png").string();
    platform::foundation::PosixProcessRunner runner;
    const auto run = runner.run({RENDER_OVERLAY_TOOL,
                                 {"--fixture", std::string(AX_FIXTURES_DIR) + "/plain-editor.json", picture},
                                 {{"SCRIBORA_HOME", home.path().string()}}});
    ASSERT_TRUE(run.succeeded()) << run.standardError;
    const Cells an{0, 8, 2}, theThe{0, 19, 7}, speling{8, 10, 7};
    EXPECT_EQ(run.standardOutput, "AnA grammar " + an.printed() + "\nRepeatedWords grammar " + theThe.printed() +
                                      "\nSPELLING_RULE spelling " + speling.printed() + "\n");

    const auto pixels = loadPNG(picture);
    ASSERT_EQ(pixels.width, 640);
    const auto grammar = colourNamed("color-accent1-default");
    const auto spelling = colourNamed("color-semantic-error-default");
    EXPECT_EQ(underlinedPixels(pixels, an, grammar), pixelsAlong(an));
    EXPECT_EQ(underlinedPixels(pixels, theThe, grammar), pixelsAlong(theThe));
    EXPECT_EQ(underlinedPixels(pixels, speling, spelling), pixelsAlong(speling));
    // The words around them, and the next line, are not underlined.
    for (const Cells cells : {Cells{0, 0, 4}, Cells{0, 11, 4}, Cells{0, 27, 8}, Cells{8, 18, 7}, Cells{1, 0, 24}}) {
        EXPECT_EQ(underlinedPixels(pixels, cells, grammar) + underlinedPixels(pixels, cells, spelling), 0)
            << cells.line << ":" << cells.column;
    }
}

TEST(RenderOverlayTool, RefusesAMissingFixtureAndBadArguments) {
    test_support::TemporaryDirectory home("render-overlay");
    platform::foundation::PosixProcessRunner runner;
    const std::map<std::string, std::string> environment{{"SCRIBORA_HOME", home.path().string()}};
    const auto missing = runner.run({RENDER_OVERLAY_TOOL, {"--fixture", "/no/such/fixture.json", "out.png"}, environment});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_FALSE(missing.standardError.empty());
    EXPECT_EQ(runner.run({RENDER_OVERLAY_TOOL, {"out.png"}, environment}).exitStatus, 2);
    EXPECT_EQ(runner.run({RENDER_OVERLAY_TOOL, {"--fixture", "f.json", "out.png", "--scale", "nan"}, environment}).exitStatus,
              2);
}

}  // namespace
