/*
 * Checks that an image drawn by a handler keeps its size and pixels when shown as a view, that a
 * handler returning false leaves it transparent, and that a symbol image keeps its name.
 */
#include "platform/appkit/Image.hpp"

#include "platform/ui/Host.hpp"
#include "platform/ui/ImageDrawing.hpp"

#include <gtest/gtest.h>

namespace platform::appkit {
namespace {

TEST(ImageTests, ADrawnImageIsNotEmptyAndShowsAsAViewOfItsSize) {
    const auto drawn = Image::drawn({12, 8}, [](ui::DrawingContext& context, ui::Rect bounds) {
        ui::Path square;
        square.addRect(bounds);
        context.addClip(square);
        ui::ImageAsset green;
        green.size = bounds.size();
        green.layers = {{square, {0, 1, 0, 1}, std::nullopt}};
        context.drawImage(green, bounds);
        return true;
    });
    EXPECT_FALSE(drawn.isEmpty());
    EXPECT_TRUE(Image::empty({4, 4}).isEmpty());

    ui::ViewHost host([&] { return drawn.view(); });
    EXPECT_EQ(host.sizeToFit(), (ui::Size{12, 8}));
    // At scale 1 the 12 by 8 view gives one pixel per unit, so (6, 4) lies well inside the filled
    // square.
    EXPECT_EQ(host.render(1).at(6, 4), (ui::Bitmap::Pixel{0, 255, 0, 255}));

    // A handler that fails draws nothing.
    const auto failing = Image::drawn({4, 4}, [](ui::DrawingContext& context, ui::Rect bounds) {
        // Something is drawn before the false, so the drawing already begun has to be dropped too.
        context.drawText("x", bounds);
        return false;
    });
    EXPECT_EQ(ui::renderImage(*failing.asset).at(2, 2).a, 0);

    ASSERT_TRUE(Image::systemSymbol("checkmark"));
    EXPECT_EQ(Image::systemSymbol("checkmark")->drawing()->symbolName, "checkmark");
    EXPECT_FALSE(Image::empty({4, 4}).drawing());
}

}  // namespace
}  // namespace platform::appkit
