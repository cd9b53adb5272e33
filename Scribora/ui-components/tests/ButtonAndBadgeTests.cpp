/*
 * Checks buttons and badges on two levels: the values their styles hand out are compared with
 * tables of expected colours and sizes, and hosted views are rendered and their pixels sampled.
 * The hover tests move a pointer over a hosted button and update the host after each change, so
 * that the next render shows the new state. Expected colours are given by asset name, not by
 * number.
 */
#include "Scribora/ui-components/Badge.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/ui-components/tests/ComponentsTest.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Scribora::testing {
namespace button_and_badge_tests {

namespace ui = platform::ui;
using ::testing::HasSubstr;

// An opacity of 1 returns the asset itself, without an extra opacity step that could make it
// compare unequal to the plain colour.
ui::Color asset(const char* name, double opacity = 1) {
    auto color = ui::Color::asset(name);
    return opacity == 1 ? color : color.opacity(opacity);
}

// ---- what each style hands to the modifier -------------------------------------

struct ThemeTokens {
    ButtonTheme theme;
    // The primary style uses this pair as its fill, the other three styles as their label colour.
    ui::Color color, hover;
};

// On hover, `brand` switches to another asset, `text` and `inversed` stay as they are, and the
// other four themes fade to 0.9.
const ThemeTokens kThemes[] = {
    {ButtonTheme::brand, asset("color-bgnd-brand-default"), asset("color-brand-bold")},
    {ButtonTheme::text, asset("color-text-default"), asset("color-text-default")},
    {ButtonTheme::inversed, asset("color-text-inverse-default"), asset("color-text-inverse-default")},
    {ButtonTheme::highlight, asset("color-semantic-highlight-default"), asset("color-semantic-highlight-default", 0.9)},
    {ButtonTheme::destructive, asset("color-semantic-error-default"), asset("color-semantic-error-default", 0.9)},
    {ButtonTheme::warning, asset("color-text-warning-bold"), asset("color-text-warning-bold", 0.9)},
    {ButtonTheme::error, asset("color-text-error-bold"), asset("color-text-error-bold", 0.9)},
};

// The contrast ratio of two opaque colours, 1 (none) to 21.
double contrastRatio(ui::RGBA a, ui::RGBA b) {
    // Relative luminance: each channel is made linear and then weighted. The weights add up to 1,
    // so white gives 1 and black 0.
    const auto luminance = [](ui::RGBA c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double first = luminance(a), second = luminance(b);
    // The lighter colour is always on top, so the order of the arguments does not matter. White
    // against black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

TEST(ButtonStyleTests, ThePrimaryInversedLabelReadsOnItsFillInEitherScheme) {
    const auto modifier = PrimaryButton{ButtonSize::standard, ButtonTheme::inversed, false}.modifier();
    for (const auto scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
        for (const bool hovered : {false, true}) {
            SCOPED_TRACE(std::string(scheme == ui::ColorScheme::light ? "light" : "dark") + (hovered ? " hovered" : ""));
            const auto look = modifier.look(hovered);
            // 4.5 is the usual accessibility minimum for text of normal size. The colours are
            // resolved for each scheme first, since an asset can differ between light and dark.
            EXPECT_GE(contrastRatio(look.text.resolve(scheme), look.fill.resolve(scheme)), 4.5)
                << look.text.description() << " on " << look.fill.description();
        }
    }
}

// Crosses seven themes with four styles and compares four looks for each pair: normal and hovered,
// enabled and disabled.
TEST(ButtonStyleTests, EachStyleAndThemeInEveryHoverAndDisabledState) {
    using Look = ButtonModifier::Look;
    const ui::Color clear = ui::Color::clear();
    for (const auto& t : kThemes) {
        // `inversed` needs its own label colours on the primary button. Its fill does not change
        // on hover, so the label changes instead.
        const bool inversed = t.theme == ButtonTheme::inversed;
        const ui::Color primaryText = inversed ? asset("color-text-default") : asset("color-text-inverse-default");
        const ui::Color primaryHoverText = inversed ? asset("color-brand-bold") : asset("color-text-inverse-default");
        struct Row {
            const char* style;
            std::function<ButtonModifier(bool disabled)> make;
            Look normal, hovered;
        };
        // Each look lists the label colour, the fill, a number that is 1 for the outlined
        // secondary style alone, and the opacity. The loading style keeps the disabled fill in
        // both hover states, and only its label follows the theme.
        const Row rows[] = {
            {"primary", [&](bool d) { return PrimaryButton{ButtonSize::standard, t.theme, d}.modifier(); },
             {primaryText, t.color, 0, 1}, {primaryHoverText, t.hover, 0, 1}},
            {"secondary", [&](bool d) { return SecondaryButton{ButtonSize::standard, t.theme, d}.modifier(); },
             {t.color, clear, 1, 1}, {t.hover, clear, 1, 1}},
            {"plain", [&](bool d) { return PlainButton{ButtonSize::standard, t.theme, d}.modifier(); },
             {t.color, clear, 0, 1}, {t.hover, clear, 0, 1}},
            {"loading", [&](bool d) { return LoadingButton{ButtonSize::standard, t.theme, d}.modifier(); },
             {t.color, asset("color-bgnd-disabled"), 0, 1}, {t.hover, asset("color-bgnd-disabled"), 0, 1}},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.style) + " " + t.color.description());
            EXPECT_EQ(row.make(false).look(false), row.normal);
            EXPECT_EQ(row.make(false).look(true), row.hovered);
            // A disabled look differs from the enabled one in opacity alone, so the hover colours
            // still apply here. Keeping hover from starting on a disabled button is the view's
            // part, tested with the pointer further down.
            Look disabledNormal = row.normal, disabledHovered = row.hovered;
            disabledNormal.opacity = disabledHovered.opacity = 0.5;
            EXPECT_EQ(row.make(true).look(false), disabledNormal);
            EXPECT_EQ(row.make(true).look(true), disabledHovered);
        }
    }
}

TEST(ButtonStyleTests, SizesAndCornerRadiiAroundTheLabel) {
    struct Case {
        ButtonSize size;
        double extraWidth, extraHeight;
        const char* clip;
        double fontSize;
    };
    for (const Case& c : {Case{ButtonSize::standard, 40, 16, "RoundedRectangle(20, continuous)", 16},
                          Case{ButtonSize::small, 24, 8, "RoundedRectangle(16, continuous)", 14}}) {
        // The bare label must use the button's own font, or the differences below would include a
        // change in text size. The last check confirms that the button does use it.
        const ui::Font font = ui::Font::custom("OpenSans-SemiBold", c.fontSize);
        ui::ViewHost label([&] { return ui::Text("Continue").font(font); });
        ui::ViewHost button([&] {
            return ui::Button(ui::Text("Continue"), [] {}).buttonStyle(PrimaryButton{c.size, ButtonTheme::brand, false});
        });
        // Subtracting the size of the bare label leaves just what the style adds, so the expected
        // numbers do not depend on the font's metrics.
        const auto labelSize = label.fittingSize(), buttonSize = button.fittingSize();
        EXPECT_DOUBLE_EQ(buttonSize.width - labelSize.width, c.extraWidth);
        EXPECT_DOUBLE_EQ(buttonSize.height - labelSize.height, c.extraHeight);
        EXPECT_THAT(button.dump(), HasSubstr(c.clip));
        EXPECT_THAT(button.dump(), HasSubstr(font.description()));
    }
}

// ---- hover as view state, on screen ----------------------------------------------

class ButtonHoverTest : public ComponentsTest {
protected:
    // Declared before the host, whose builder reads it: members are initialised in the order of
    // declaration, so the flag is set by the time the host can build.
    bool disabled = false;
    ui::ViewHost host{[this] {
                          return ui::Button(ui::Text("Save"), [] {})
                              .buttonStyle(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, disabled})
                              .accessibilityIdentifier("save");
                      },
                      {120, 60}};

    // The fill in the left padding, clear of the label.
    ui::Bitmap::Pixel fill() {
        const auto frame = host.find("save")->frame;
        return pixelAt(host.render(), {frame.x + 6, frame.midY()});
    }
    // The flag is a plain member that the host does not watch, so the host has to be invalidated
    // and updated before the new value shows.
    void setDisabled(bool value) {
        disabled = value;
        host.invalidate();
        host.update();
    }
    void pointerInside() { host.mouseMoved(host.find("save")->frame.center()); host.update(); }
    // The tests rely on this point near the corner of the host lying outside the button's frame.
    void pointerOutside() { host.mouseMoved({1, 1}); host.update(); }
};

TEST_F(ButtonHoverTest, HoverChangesTheFillOnlyWhileEnabled) {
    EXPECT_TRUE(showsColor(fill(), assetColor("color-bgnd-brand-default")));
    pointerInside();
    EXPECT_TRUE(showsColor(fill(), assetColor("color-brand-bold")));
    pointerOutside();
    EXPECT_TRUE(showsColor(fill(), assetColor("color-bgnd-brand-default")));

    // The pointer is outside at this moment, so the button is disabled with no hover to keep.
    setDisabled(true);
    EXPECT_TRUE(showsColor(fill(), assetColor("color-bgnd-brand-default"), 0.5));
    pointerInside();
    EXPECT_TRUE(showsColor(fill(), assetColor("color-bgnd-brand-default"), 0.5)) << "hover never entered while disabled";
}

// Completes the test above: disabling keeps hover from starting, but neither ends a hover already
// begun nor stops the pointer's leaving from ending it. Once ended, it does not start again while
// the button is disabled.
TEST_F(ButtonHoverTest, DisabledWhileHoveredKeepsTheHoverLookUntilThePointerLeaves) {
    pointerInside();
    setDisabled(true);
    EXPECT_TRUE(showsColor(fill(), assetColor("color-brand-bold"), 0.5));
    pointerOutside();
    EXPECT_TRUE(showsColor(fill(), assetColor("color-bgnd-brand-default"), 0.5));
    pointerInside();
    EXPECT_TRUE(showsColor(fill(), assetColor("color-bgnd-brand-default"), 0.5));
}

TEST_F(ComponentsTest, SecondaryButtonsDrawTheirOutlinePlainButtonsNone) {
    for (bool bordered : {true, false}) {
        ui::ViewHost host(
            [bordered] {
                ui::View button = ui::Button(ui::Text("Edit"), [] {});
                return bordered ? button.buttonStyle(SecondaryButton{ButtonSize::small, ButtonTheme::brand, false})
                                : button.buttonStyle(PlainButton{ButtonSize::small, ButtonTheme::brand, false});
            },
            {100, 40});
        // Shrinks the host to the button, so that the top edge of the image is the button's own
        // edge.
        host.sizeToFit();
        // The middle of the top edge lies on the outline.
        const auto edge = pixelAt(host.render(), {host.size().width / 2, 0.5});
        if (bordered) {
            // The sample's own alpha serves as the expected opacity, so this line checks the
            // colour only; how strong the outline is falls to the check below.
            EXPECT_TRUE(showsColor(edge, assetColor("color-bgnd-brand-default"), edge.a / 255.0));
        }
        // An alpha above 100 of 255 counts as an outline, which leaves room for softened edges on
        // either side of the cut.
        EXPECT_EQ(edge.a > 100, bordered);
    }
}

// ---- badges -----------------------------------------------------------------------

TEST(BadgeTests, TextsSizesAndColours) {
    struct Case {
        BadgeSize size;
        BadgeType type;
        bool inverse;
        const char* text;
        double fontSize;
        ui::EdgeInsets padding;
        const char* fill;
        const char* textColor;
    };
    // In these rows the font size and padding follow the size alone (mini 11, small 14, regular
    // 16), and the two colours follow `inverse` alone. `premium` appears both ways to show that
    // the type does not choose the colours.
    const Case cases[] = {
        {BadgeSize::mini, BadgeType::custom("New for you"), false, "New for you", 11, {0, 4, 0, 4}, "color-brand-subtle",
         "color-text-selected"},
        {BadgeSize::small, BadgeType::beta(), false, "BETA", 14, {0, 4, 0, 4}, "color-brand-subtle", "color-text-selected"},
        {BadgeSize::regular, BadgeType::internalBeta(), false, "Internal BETA", 16, {2, 6, 2, 6}, "color-brand-subtle",
         "color-text-selected"},
        {BadgeSize::regular, BadgeType::basic(), true, "Basic", 16, {2, 6, 2, 6}, "color-bgnd-default", "color-text-default"},
        {BadgeSize::small, BadgeType::premium(), true, "Premium", 14, {0, 4, 0, 4}, "color-bgnd-default",
         "color-text-default"},
        {BadgeSize::mini, BadgeType::premium(), false, "Premium", 11, {0, 4, 0, 4}, "color-brand-subtle",
         "color-text-selected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Badge badge{c.size, c.type, c.inverse};
        EXPECT_EQ(badge.type.text(), c.text);
        EXPECT_EQ(badge.font(), ui::Font::custom("OpenSans-SemiBold", c.fontSize));
        EXPECT_EQ(badge.padding(), c.padding);
        EXPECT_EQ(badge.fillColor(), ui::Color::asset(c.fill));
        EXPECT_EQ(badge.textColor(), ui::Color::asset(c.textColor));
        // The checks above ask the badge for its values; these look at the view built from them,
        // where the corner radius is 4 at every size.
        ui::ViewHost host([badge] { return badge.body(); });
        EXPECT_THAT(host.dump(), HasSubstr("Text \"" + std::string(c.text) + "\""));
        EXPECT_THAT(host.dump(), HasSubstr("RoundedRectangle(4, continuous)"));
    }
}

TEST_F(ComponentsTest, InversePremiumBadgeTextStandsOutFromItsFill) {
    ui::ViewHost host([] { return Badge{BadgeSize::regular, BadgeType::premium(), true}.body(); });
    host.sizeToFit();
    const auto bitmap = host.render(2);
    const auto fill = assetColor("color-bgnd-default"), text = assetColor("color-text-default");
    // Counts pixels close to each colour. Softened glyph edges are blends of the two and may count
    // for neither.
    int fillPixels = 0, textPixels = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            fillPixels += showsColor(bitmap.at(x, y), fill) ? 1 : 0;
            textPixels += showsColor(bitmap.at(x, y), text) ? 1 : 0;
        }
    EXPECT_GT(fillPixels, 0);
    // Asking for more than 20 pixels, not just one, keeps a few stray matches from passing for
    // text.
    EXPECT_GT(textPixels, 20) << "the text is drawn in color-text-default, not in the fill's colour";
}

}  // namespace button_and_badge_tests
}  // namespace Scribora::testing
