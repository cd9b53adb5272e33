/*
 * Renders views into bitmaps and checks single pixels, pixel counts and PNG headers, then tests
 * the path, Markdown, font and colour types without a host. Samples are taken well inside or
 * outside a shape, or with a tolerance, since edge pixels are blended. Points turn into pixels by
 * multiplying with the render scale. Named colours and images come from resolvers that are shared
 * beyond a single host: the fixture installs the colours before each of its tests and clears both
 * resolvers after it.
 */
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Assets.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/tests/TestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace platform::ui {
namespace render_tests {

using Pixel = Bitmap::Pixel;

const RGBA kBrand = RGBA::hex(0x2F6FEB);

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The brand colour is the same in both schemes, while background and text swap light for
        // dark. Any other name yields no colour.
        setAssetColorResolver([](const std::string& name, ColorScheme scheme) -> std::optional<RGBA> {
            if (name == "color-brand") return kBrand;
            if (name == "color-bgnd-default") return scheme == ColorScheme::dark ? RGBA::hex(0x202020) : RGBA::hex(0xFFFFFF);
            if (name == "color-text-default") return scheme == ColorScheme::dark ? RGBA::hex(0xF0F0F0) : RGBA::hex(0x202020);
            return std::nullopt;
        });
    }
    // This runs after a failed assertion too, so no resolver leaks into the next test, including
    // the plain tests below that expect an asset name to be unknown.
    void TearDown() override {
        setAssetColorResolver(nullptr);
        setAssetImageResolver(nullptr);
    }

    // The view is centred in a host of the given size, and the bitmap is size times scale pixels.
    // The host is gone on return, so only the pixels can be examined.
    static Bitmap renderAlone(View view, Size size, double scale = 1) {
        ViewHost host([view] { return view; }, size);
        return host.render(scale);
    }

    runtime::TestLoop loop;
};

// A proposal card in miniature: two texts and a button on a rounded card with a shadow.
View card() {
    View accept = Text("Accept")
                      .font(Font::custom("OpenSans-SemiBold", 14))
                      .foregroundColor(Color::whiteColor())
                      .padding(EdgeInsets{4, 12, 4, 12})
                      .background(Color::asset("color-brand"))
                      .clipShape(Shape::capsule());
    return VStack(HorizontalAlignment::leading, 8, {
               Text("Improve this sentence").font(Font::custom("OpenSans-SemiBold", 16)).accessibilityIdentifier("title"),
               Text("A clearer way to say it.").font(Font::custom("OpenSans-Regular", 13)),
               Button(accept, [] {}).buttonStyle(ButtonStyles::plain()).accessibilityIdentifier("accept"),
           })
        .foregroundColor(Color::asset("color-text-default"))
        .padding(16)
        .frame({.width = 220, .alignment = Alignment::leading()})
        .background(Color::asset("color-bgnd-default"), Shape::roundedRectangle(12, RoundedCornerStyle::continuous))
        .accessibilityIdentifier("card")
        .shadow(Color::black().opacity(0.3), 6, 0, 3)
        .padding(20);
}

// Accepts nearly opaque pixels with all channels low. The light scheme's text colour, 0x20 or 32
// per channel, passes; the white card and faint glyph edges don't.
bool isDark(Pixel p) { return p.a > 200 && p.r < 120 && p.g < 120 && p.b < 120; }

TEST_F(RenderTest, CardRendersItsBackgroundShadowTextsAndButton) {
    ViewHost host(card);
    Size size = host.sizeToFit();
    // The card's 220 plus 20 points of outer padding on both sides.
    EXPECT_EQ(size.width, 260);
    Bitmap bitmap = host.render();
    EXPECT_EQ(bitmap.width, 260);
    EXPECT_EQ(bitmap.height, int(std::ceil(size.height)));

    Rect cardFrame = host.find("card")->frame;
    EXPECT_EQ(cardFrame.x, 20);
    EXPECT_EQ(cardFrame.width, 220);
    // The card's fill inside its padding, left of the texts.
    EXPECT_EQ(bitmap.at(int(cardFrame.x) + 6, int(cardFrame.midY())), (Pixel{255, 255, 255, 255}));
    // Far from the card nothing is drawn; just below it lies its soft shadow.
    EXPECT_EQ(bitmap.at(0, 0).a, 0);
    // Two pixels below the card only the shadow is drawn: black at reduced opacity, so alpha lies
    // between the bounds and red stays low.
    Pixel shadow = bitmap.at(int(cardFrame.midX()), int(cardFrame.maxY()) + 2);
    EXPECT_GT(shadow.a, 10);
    EXPECT_LT(shadow.a, 200);
    EXPECT_LT(shadow.r, 40);
    // The continuous corner leaves the very corner pixel of the card unfilled.
    EXPECT_LT(bitmap.at(int(cardFrame.x), int(cardFrame.y)).a, 200);

    Rect button = host.find("accept")->frame;
    // Four pixels in at mid height is inside the capsule but still within the 12 point padding, so
    // no glyph can cover the sample.
    Pixel fill = bitmap.at(int(button.x) + 4, int(button.midY()));
    EXPECT_NEAR(fill.r, 0x2F, 2);
    EXPECT_NEAR(fill.g, 0x6F, 2);
    EXPECT_NEAR(fill.b, 0xEB, 2);

    Rect title = host.find("title")->frame;
    // Counting dark pixels over the title's frame shows that glyphs were drawn without depending
    // on their exact shapes.
    int dark = 0;
    for (int y = int(title.y); y < int(title.maxY()); ++y)
        for (int x = int(title.x); x < int(title.maxX()); ++x) dark += isDark(bitmap.at(x, y));
    EXPECT_GT(dark, 100);

    Bitmap doubled = host.render(2);
    EXPECT_EQ(doubled.width, 520);
    // At scale 2 the same spot of the card has doubled coordinates and must have the same fill.
    EXPECT_EQ(doubled.at(int(cardFrame.x + 6) * 2, int(cardFrame.midY()) * 2), (Pixel{255, 255, 255, 255}));
}

TEST_F(RenderTest, DarkSchemeResolvesAssetColoursForDark) {
    ViewHost host(card);
    host.sizeToFit();
    // The scheme is changed after layout, and the next render must resolve the asset colours
    // again: the same spot as in the light test is now 0x20 per channel.
    host.setColorScheme(ColorScheme::dark);
    Rect cardFrame = host.find("card")->frame;
    EXPECT_EQ(host.render().at(int(cardFrame.x) + 6, int(cardFrame.midY())), (Pixel{0x20, 0x20, 0x20, 255}));
}

TEST_F(RenderTest, ColourEmojiDrawInTheirOwnColours) {
    ViewHost host([] { return Text("\U0001F600").font(Font::custom("OpenSans-Regular", 32)); }, {48, 48});
    const Bitmap bitmap = host.render();
    int yellow = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const Pixel p = bitmap.at(x, y);
            // Counts opaque pixels that are high in red and green and low in blue.
            if (p.a > 200 && p.r > 200 && p.g > 140 && p.b < 90) ++yellow;
        }
    // Drawn in the text colour, or as an empty box, there would be none.
    EXPECT_GT(yellow, 100);
}

TEST_F(RenderTest, WritesAPngOfTheHostSize) {
    ViewHost host(card);
    host.sizeToFit();
    // The process id keeps test runs that go on at the same time from writing to the same file.
    auto path = std::filesystem::temp_directory_path() / ("ui-card-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(host.writePNG(path.string(), 2));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> header(24);
    in.read(reinterpret_cast<char*>(header.data()), 24);
    // The file is removed before the checks on its content, so a failed assertion leaves nothing
    // behind.
    std::filesystem::remove(path);
    ASSERT_EQ(in.gcount(), 24);
    // The first byte of a PNG signature is not a letter, so the name is read from bytes 1 to 3.
    EXPECT_EQ(std::string(header.begin() + 1, header.begin() + 4), "PNG");
    // PNG stores numbers with the high byte first. The header chunk's data starts at byte 16,
    // after the 8 byte signature and the chunk's length and type, with the width first and the
    // height at byte 20.
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(be32(16), 520);
    // The height is scaled before it is rounded up: 100.3 points would give 201 pixels, not 202.
    EXPECT_EQ(be32(20), int(std::ceil(host.size().height * 2)));
    // An empty bitmap can't be written, and that is reported by the return value.
    EXPECT_FALSE(Bitmap{}.writePNG(path.string()));
}

TEST_F(RenderTest, ContinuousCornersLeaveTheEdgeMoreGentlyThanCircularOnes) {
    auto corner = [&](RoundedCornerStyle style) {
        // Eight pixels per point make differences of a fraction of a point visible: the 100 point
        // square becomes 800 pixels, and pixel 8 is one point in.
        return renderAlone(Fill(Shape::roundedRectangle(20, style), Color::black()), {100, 100}, 8);
    };
    Bitmap circular = corner(RoundedCornerStyle::circular), continuous = corner(RoundedCornerStyle::continuous);
    for (const Bitmap* b : {&circular, &continuous}) {
        EXPECT_EQ(b->at(8, 8).a, 0);
        EXPECT_EQ(b->at(400, 400).a, 255);
        EXPECT_EQ(b->at(400, 0).a, 255);
    }
    // 18.5 points along the top edge (a pixel at 1/8 point scale): the circular
    // arc has all but reached the edge, the smoothed curve is still a third of a point below it.
    EXPECT_GT(circular.at(148, 1).a, 200);
    // At 18.5 points the circular arc is 20 - sqrt(20² - 1.5²), about 0.06 points or half a pixel,
    // from the edge, so pixel row 1 is filled. A third of a point is more than two pixels, so the
    // same row is still empty under the smoothed curve.
    EXPECT_LT(continuous.at(148, 1).a, 50);
    // Too round to smooth: such a radius falls back to circular corners.
    Rect bounds = Shape::roundedRectangle(50, RoundedCornerStyle::continuous).path({0, 0, 100, 100}).bounds();
    // A radius of 50 is half the side, which leaves no straight edge for a smoother curve to use.
    // The outline must still span the full 100 points.
    EXPECT_NEAR(bounds.x, 0, 1e-9);
    EXPECT_NEAR(bounds.width, 100, 1e-9);
}

TEST_F(RenderTest, UnevenCornersRoundOnlyWhereAsked) {
    // Corners not named keep a radius of 0, so the samples one pixel in from them are filled,
    // while those at the two rounded corners are empty.
    Bitmap b = renderAlone(Fill(Shape::unevenRoundedRectangle({.topLeading = 20, .bottomTrailing = 20}), Color::black()), {100, 100});
    EXPECT_EQ(b.at(1, 1).a, 0);
    EXPECT_EQ(b.at(98, 98).a, 0);
    EXPECT_EQ(b.at(98, 1).a, 255);
    EXPECT_EQ(b.at(1, 98).a, 255);
}

TEST_F(RenderTest, TrimmedCircleStrokesOnlyItsPartClockwiseFromTheTrailingSide) {
    View arc = ShapeView(Shape::circle().trim(0, 0.25), std::nullopt, Color::black(), {.lineWidth = 4});
    Bitmap b = renderAlone(arc, {100, 100});
    // The quarter from the trailing middle down to the bottom middle.
    double r = 49;
    // The stroke is 4 wide and centred on the circle of radius 50, so it covers radii 48 to 52,
    // and 49 lies in its inner half. The sample is at 45 degrees, in the middle of the drawn
    // quarter; the next one is its mirror image through the centre.
    EXPECT_GT(b.at(int(50 + r * std::cos(M_PI / 4)), int(50 + r * std::sin(M_PI / 4))).a, 200);
    EXPECT_EQ(b.at(int(50 - r * std::cos(M_PI / 4)), int(50 - r * std::sin(M_PI / 4))).a, 0);
    EXPECT_EQ(renderAlone(ShapeView(Shape::circle().trim(0.3, 0.3), std::nullopt, Color::black(), {.lineWidth = 4}), {40, 40})
                  .at(20, 20)
                  .a,
              0);
}

TEST_F(RenderTest, TemplateImagesTakeTheForegroundColour) {
    setAssetImageResolver([](const std::string& name) -> std::optional<ImageAsset> {
        if (name != "icon_square") return std::nullopt;
        ImageAsset asset;
        asset.size = {10, 10};
        Path square;
        square.addRect({0, 0, 10, 10});
        asset.layers.push_back({square, RGBA{0, 0, 0, 1}, std::nullopt});
        // A template's own colours give way to the foreground colour. The layer is black, so the
        // red and black results below tell template from original rendering.
        asset.isTemplate = true;
        return asset;
    });
    Pixel red{255, 59, 48, 255};
    EXPECT_EQ(renderAlone(Image("icon_square").foregroundColor(Color::red()), {10, 10}).at(5, 5), red);
    EXPECT_EQ(renderAlone(Image("icon_square").renderingMode(ImageRenderingMode::original).foregroundColor(Color::red()), {10, 10}).at(5, 5),
              (Pixel{0, 0, 0, 255}));
    // A name that the resolver doesn't know draws nothing.
    EXPECT_EQ(renderAlone(Image("unknown"), {10, 10}).at(5, 5).a, 0);
    // A built-in symbol is drawn in the foreground colour too.
    EXPECT_EQ(renderAlone(SystemImage("circle.fill").foregroundColor(Color::red()).font(Font::system(20)), {24, 24}).at(12, 12), red);
    EXPECT_TRUE(isSystemSymbol("bubble.right.fill"));
    EXPECT_FALSE(isSystemSymbol("no.such.symbol"));
}

TEST_F(RenderTest, OpacityAndHiddenAffectDrawing) {
    Pixel half = renderAlone(View(Color::black()).opacity(0.5), {4, 4}).at(2, 2);
    // Half of 255 is 127.5, so the tolerance covers rounding either way.
    EXPECT_NEAR(half.a, 128, 2);
    EXPECT_EQ(renderAlone(View(Color::black()).hidden(), {4, 4}).at(2, 2).a, 0);
    // The 2 by 2 square is centred at 2 to 4 and then shifted to 4 to 6, so pixel 4 is covered
    // only if the offset is applied to the drawing.
    EXPECT_EQ(renderAlone(View(Color::black()).frame(2, 2).offset(2, 2), {6, 6}).at(4, 4).a, 255);
}

TEST(PathTest, ArcsEndWhereTheirAnglesSay) {
    Path p;
    // With y pointing down, -90 degrees is the top of the circle, (10, 5), and 0 degrees is its
    // right side, (15, 10).
    p.addArc({10, 10}, 5, Angle::degrees(-90), Angle::degrees(0), false);
    const auto& last = p.elements().back();
    // The arc ends in a curve element whose third point is its end point, after two control
    // points.
    EXPECT_NEAR(last.points[2].x, 15, 1e-9);
    EXPECT_NEAR(last.points[2].y, 10, 1e-9);
    EXPECT_NEAR(p.elements().front().points[0].y, 5, 1e-9);
    Path line;
    line.moveTo({0, 0});
    line.lineTo({10, 0});
    // The fractions are of the path's length: on a line of 10 they keep 2.5 to 7.5, which is 5
    // wide.
    Path half = line.trimmed(0.25, 0.75);
    EXPECT_NEAR(half.bounds().x, 2.5, 1e-9);
    EXPECT_NEAR(half.bounds().width, 5, 1e-9);
}

TEST(MarkdownTest, InlineStylesBecomeRuns) {
    auto text = AttributedText::markdown("Plain **bold** *it* `code` [link](https://example.invalid)\n\nNext");
    // This assertion stops the test on failure, as the lines after it dereference the result.
    ASSERT_TRUE(text);
    // The markup is gone, the link leaves only its label, and the blank line between paragraphs
    // becomes a single newline.
    EXPECT_EQ(text->plainText(), "Plain bold it code link\nNext");
    std::vector<std::pair<std::string, std::string>> styled;
    for (const auto& run : text->runs()) {
        // The first match wins, so a run with several styles counts as a link before bold, bold
        // before italic and italic before code.
        std::string kind = run.link ? "link" : run.weight == FontWeight::bold ? "bold" : run.italic ? "italic" : run.monospaced ? "code" : "plain";
        styled.emplace_back(run.text, kind);
    }
    EXPECT_THAT(styled, ::testing::Contains(std::pair<std::string, std::string>{"bold", "bold"}));
    EXPECT_THAT(styled, ::testing::Contains(std::pair<std::string, std::string>{"it", "italic"}));
    EXPECT_THAT(styled, ::testing::Contains(std::pair<std::string, std::string>{"code", "code"}));
    EXPECT_THAT(styled, ::testing::Contains(std::pair<std::string, std::string>{"link", "link"}));
    // The byte C3 opens a two byte sequence, but "(" can't continue it, so the whole text is
    // refused. Empty input, in contrast, is read as an empty text.
    EXPECT_FALSE(AttributedText::markdown("bad \xC3("));
    EXPECT_EQ(AttributedText::markdown("")->plainText(), "");
}

TEST(MarkdownTest, OnlyWellFormedUtf8IsReadAndSoftBreaksJoinOneRun) {
    // The refused cases have bytes that look like UTF-8 but break a rule of it: a longer form than
    // needed, a surrogate, a value past the end of Unicode or a missing byte. U+10FFFF is the
    // highest valid value and must pass, which pins the limit from both sides.
    const struct {
        const char* name;
        std::string source;
        bool read;
    } cases[] = {
        {"overlong slash in two bytes", "a \xC0\xAF b", false},
        {"overlong slash in three bytes", "a \xE0\x80\xAF b", false},
        {"overlong slash in four bytes", "a \xF0\x80\x80\xAF b", false},
        {"a surrogate", "a \xED\xA0\x80 b", false},
        {"past U+10FFFF", "a \xF4\x90\x80\x80 b", false},
        {"a lead byte past F4", "a \xF5\x80\x80\x80 b", false},
        {"cut short", "a \xE2\x82", false},
        {"U+10FFFF", "a \xF4\x8F\xBF\xBF b", true},
        {"an accent and an emoji", "caf\u00e9 \U0001F600", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttributedText::markdown(c.source).has_value(), c.read);
    }
    // A single newline inside a paragraph becomes a space, and the joined lines must not be split
    // into separate runs.
    const auto lines = AttributedText::markdown("one\ntwo\nthree");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->runs().size(), 1u);
    EXPECT_EQ(lines->runs().front().text, "one two three");
}

TEST(FontTest, FaceNamesGiveFamilyWeightAndSlant) {
    struct Case {
        const char* face;
        Font expected;
    };
    // The part after the hyphen gives weight and slant, and without it the face is regular and
    // upright. The family name gets a space between its joined words, and the size is passed
    // through.
    const Case cases[] = {
        {"OpenSans-SemiBold", {"Open Sans", 14, FontWeight::semibold, false}},
        {"OpenSans-Regular", {"Open Sans", 14, FontWeight::regular, false}},
        {"OpenSans-BoldItalic", {"Open Sans", 14, FontWeight::bold, true}},
        {"OpenSans", {"Open Sans", 14, FontWeight::regular, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(Font::custom(c.face, 14), c.expected) << c.face;
}

TEST(ColorTest, NamedAssetAndMissingColoursResolve) {
    // An unknown asset colour resolves to opaque magenta, while tryResolve reports the miss with
    // an empty result.
    EXPECT_EQ(Color::asset("nowhere").resolve(ColorScheme::light), (RGBA{1, 0, 1, 1}));
    EXPECT_FALSE(Color::asset("nowhere").tryResolve(ColorScheme::light));
    EXPECT_NE(Color::primary().resolve(ColorScheme::light), Color::primary().resolve(ColorScheme::dark));
    // A hex colour starts out opaque, so an opacity of 0.9 gives an alpha of exactly that.
    EXPECT_DOUBLE_EQ(Color::hex(0x336699).opacity(0.9).resolve(ColorScheme::light).a, 0.9);
    EXPECT_EQ(Color::asset("color-brand-bold").opacity(0.9).description(), "asset(color-brand-bold)*0.9");
}

}  // namespace render_tests
}  // namespace platform::ui
