/*
 * Checks the geometry of small shapes and layouts and the timing of the circular progress view.
 * Shape tests read path elements through endPoints and reaches, without a host; view tests host a
 * body and look at frames, dumps or pixels. The progress view is tested both ways: one test
 * records what a single turn writes to its binding, others host the view, and one of these moves
 * the loop's clock to follow its timer.
 */
#include "Scribora/ui-components/CheckListItemView.hpp"
#include "Scribora/ui-components/CircularProgressView.hpp"
#include "Scribora/ui-components/ContentWithHeaderFooterLayout.hpp"
#include "Scribora/ui-components/CustomRoundedRectangle.hpp"
#include "Scribora/ui-components/Line.hpp"
#include "Scribora/ui-components/tests/ComponentsTest.hpp"

#include <gmock/gmock.h>

#include <chrono>
#include <vector>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Type = ui::Path::Element::Type;

// Where each element of a path ends (the move's and line's point, a curve's end).
std::vector<ui::Point> endPoints(const ui::Path& path) {
    std::vector<ui::Point> points;
    for (const auto& e : path.elements()) {
        // A close element adds no end point of its own.
        if (e.type == Type::close) continue;
        // A curve stores its two control points first and its end last, hence index 2.
        points.push_back(e.type == Type::curve ? e.points[2] : e.points[0]);
    }
    return points;
}

// Compares with a tolerance because arc ends are computed in floating point. It looks only at
// where elements end, so a corner passed in the middle of a line would not be found.
bool reaches(const ui::Path& path, ui::Point corner) {
    for (const auto& p : endPoints(path))
        if (std::abs(p.x - corner.x) < 1e-9 && std::abs(p.y - corner.y) < 1e-9) return true;
    return false;
}

// ---- shapes ------------------------------------------------------------------------

TEST(ShapePathTests, RoundedRectanglesAndLines) {
    const ui::Rect rect{10, 20, 100, 50};
    const ui::Point topLeft{10, 20}, topRight{110, 20}, bottomLeft{10, 70}, bottomRight{110, 70};
    struct Case {
        const char* name;
        ui::Path path;
        ui::Point start;
        std::vector<ui::Point> squareCorners;  // reached by the outline
        std::vector<ui::Point> roundCorners;   // cut off by an arc
    };
    // The outline starts on the top edge, one top-left radius in from the corner: x is 10 + 12 =
    // 22 in the second case and 10 + 60 = 70 in the third.
    const Case cases[] = {
        {"no radius", CustomRoundedRectangle{}.path(rect), topLeft, {topLeft, topRight, bottomLeft, bottomRight}, {}},
        {"top-left and bottom-right", CustomRoundedRectangle{12, std::nullopt, std::nullopt, 8}.path(rect), {22, 20},
         {topRight, bottomLeft}, {topLeft, bottomRight}},
        {"past half the side", CustomRoundedRectangle{60, 60, 60, 60}.path(rect), {70, 20}, {},
         {topLeft, topRight, bottomLeft, bottomRight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& elements = c.path.elements();
        ASSERT_FALSE(elements.empty());
        EXPECT_EQ(elements.front().type, Type::move);
        EXPECT_EQ(elements.front().points[0], c.start);
        EXPECT_NE(elements.back().type, Type::close) << "the subpath is left open";
        EXPECT_NEAR(endPoints(c.path).back().x, c.start.x, 1e-9) << "the last arc ends where the outline began";
        EXPECT_NEAR(endPoints(c.path).back().y, c.start.y, 1e-9);
        for (const auto& corner : c.squareCorners) EXPECT_TRUE(reaches(c.path, corner)) << corner.x << "," << corner.y;
        for (const auto& corner : c.roundCorners) EXPECT_FALSE(reaches(c.path, corner)) << corner.x << "," << corner.y;
        // Four arcs, each of radius 0 at a square corner.
        EXPECT_GE(std::count_if(elements.begin(), elements.end(), [](const auto& e) { return e.type == Type::curve; }), 4);
    }
    // Radii past half the side are used as given: the top edge runs backwards.
    const auto overlapping = endPoints(CustomRoundedRectangle{60, 60, 60, 60}.path(rect));
    // The outline starts at x = 10 + 60 = 70 and the top edge ends at 110 - 60 = 50, to the left
    // of its start.
    EXPECT_LT(overlapping[1].x, overlapping[0].x);

    struct LineCase {
        Line::Direction direction;
        ui::Rect frame;
        std::vector<ui::Point> points;
    };
    // A vertical line uses just the height of the frame and a horizontal one just its width; an
    // empty frame still gives two points, both at the origin.
    const LineCase lines[] = {
        {Line::Direction::vertical, {0, 0, 1, 20}, {{0, 0}, {0, 20}}},
        {Line::Direction::horizontal, {0, 0, 30, 1}, {{0, 0}, {30, 0}}},
        {Line::Direction::horizontal, {50, 60, 30, 1}, {{0, 0}, {30, 0}}},  // from (0, 0), wherever the frame lies
        {Line::Direction::vertical, {}, {{0, 0}, {0, 0}}},
    };
    for (const auto& l : lines) EXPECT_THAT(endPoints(Line{l.direction}.path(l.frame)), ElementsAreArray(l.points));
}

TEST_F(ComponentsTest, LineIsDrawnAlongTheEdgeOfItsFrame) {
    ui::StrokeStyle stroke;
    stroke.lineWidth = 2;
    // The 1 by 20 frame is centred in the 41 by 40 host, at x 20 and y 10 to 30. The stroke, two
    // wide, covers x 19 to 21, so the pixel at x = 20 is fully covered.
    ui::ViewHost host([&] { return ui::Stroke(Line{Line::Direction::vertical}.shape(), ui::Color::black(), stroke).frame(1, 20); },
                      {41, 40});
    const auto bitmap = host.render();
    EXPECT_EQ(bitmap.at(20, 20).a, 255) << "the frame's left edge, x = 20";
    EXPECT_EQ(bitmap.at(20, 5).a, 0) << "above the frame";
    EXPECT_EQ(bitmap.at(0, 0).a, 0) << "not at the host's origin";
}

// ---- header, content, footer ----------------------------------------------------------

TEST_F(ComponentsTest, HeaderContentAndFooterTouchOnOneBackground) {
    // The blocks are clear, so the pixels sampled later show the layout's background through them.
    auto block = [](const char* id, double height) { return ui::View(ui::Color::clear()).frame(100, height).accessibilityIdentifier(id); };
    struct Case {
        bool withHeaderAndFooter;
        double contentY, height;
    };
    // With header and footer the content starts at 10 and the total is 10 + 30 + 5 = 45; the
    // footer starts at 10 + 30 = 40.
    for (const Case& c : {Case{false, 0, 30}, Case{true, 10, 45}}) {
        ui::ViewHost host([&] {
            ContentWithHeaderFooterLayout layout{block("content", 30)};
            if (c.withHeaderAndFooter) {
                layout.header = block("header", 10);
                layout.footer = block("footer", 5);
            }
            return layout.body();
        });
        EXPECT_EQ(host.sizeToFit(), (ui::Size{100, c.height}));
        EXPECT_EQ(host.find("content")->frame.y, c.contentY);
        EXPECT_EQ(host.find("footer").has_value(), c.withHeaderAndFooter);
        if (c.withHeaderAndFooter) {
            EXPECT_EQ(host.find("footer")->frame.y, 40);
        }
        // Row 2 lies in the header when there is one and in the content otherwise, so the
        // background must reach behind both.
        EXPECT_TRUE(showsColor(host.render().at(50, 2), assetColor("color-bgnd-default")));
    }
    // The fourth field replaces the default background; header and footer are left out.
    ui::ViewHost tinted([&] {
        return ContentWithHeaderFooterLayout{block("content", 30), std::nullopt, std::nullopt,
                                             ui::Color::asset("color-brand-subtle")}.body();
    });
    tinted.sizeToFit();
    EXPECT_TRUE(showsColor(tinted.render().at(50, 15), assetColor("color-brand-subtle")));
}

// ---- check-list rows -----------------------------------------------------------------

TEST_F(ComponentsTest, LongCheckListTextWrapsBesideTheTopAlignedIcon) {
    // The width is fixed and the height left open, so the text has to wrap and the row has to grow
    // with it.
    ui::ViewHost host([] {
        return CheckListItemView{"Rewrite a whole paragraph in a clearer, friendlier or more formal tone without leaving "
                                 "the application you are writing in"}
            .body()
            .frame(200, std::nullopt);
    });
    host.sizeToFit();
    ui::Query image, text;
    image.kind = ui::ViewKind::image;
    text.textContains = "Rewrite";
    const auto iconFrame = host.find(image)->frame, textFrame = host.find(text)->frame;
    EXPECT_EQ(iconFrame.size(), (ui::Size{20, 20}));
    EXPECT_EQ(iconFrame.y, textFrame.y) << "the icon sits at the top of the row";
    EXPECT_EQ(textFrame.x - iconFrame.maxX(), 8);
    EXPECT_GT(textFrame.height, 3 * 19) << "several lines, none cut off";
    // The row is as tall as its text: the 20-point icon adds nothing to the height.
    EXPECT_EQ(host.size().height, textFrame.height);
    EXPECT_THAT(host.dump(), HasSubstr("Image \"icon_check_circle\" resizable template"));
}

// ---- circular progress ------------------------------------------------------------------

TEST(CircularProgressTests, EachTurnSnapsBackThenTurnsLinearly) {
    // Each write is stored with the animation of the transaction it was made in, which shows
    // whether the write itself was animated.
    std::vector<std::pair<double, std::optional<ui::Animation>>> sets;
    ui::Binding<ui::Angle> rotation([] { return ui::Angle{}; },
                                    [&](ui::Angle a) { sets.emplace_back(a.degreesValue(), ui::Transaction::current().animation); });
    CircularProgressView::turn(rotation, 0.65);
    ASSERT_EQ(sets.size(), 2u);
    // The first write has no animation, so the angle jumps back to 0 unseen. Without it the next
    // turn would go from 360 to 360 and nothing would move.
    EXPECT_EQ(sets[0], (std::pair<double, std::optional<ui::Animation>>{0, std::nullopt}));
    EXPECT_DOUBLE_EQ(sets[1].first, 360);
    EXPECT_EQ(sets[1].second, ui::Animation::linear(0.65));
}

TEST_F(ComponentsTest, ProgressTurnsOncePerPeriodWhileOnScreenAndLeavesNoTimer) {
    bool shown = true;
    ui::ViewHost host([&] { return shown ? CircularProgressView{}.body() : ui::EmptyView(); }, {40, 40});
    host.update();
    EXPECT_THAT(host.dump(), HasSubstr("Circle.trim(0, 0.35)"));
    EXPECT_THAT(host.dump(), HasSubstr("frame(maxWidth: 16, maxHeight: 16)"));
    // The view has one timer waiting as soon as it appears, though nothing turns yet.
    EXPECT_EQ(loop.pendingTimers(), 1u);

    // The period is 650 ms: at 640 nothing may run, and the 10 ms added below reach it exactly.
    loop.advance(640ms);
    EXPECT_FALSE(host.isAnimating()) << "the first turn starts one period after the view appears";
    loop.advance(10ms);
    host.update();
    ASSERT_EQ(host.runningAnimations().size(), 1u);
    EXPECT_EQ(host.runningAnimations().front(), ui::Animation::linear(0.65));
    EXPECT_THAT(host.dump(), HasSubstr("rotation(360deg)"));
    // The second turn looks just like the first, one linear animation, so the growing count is
    // what proves that the timer fired again.
    const int evaluations = host.bodyEvaluationCount();
    loop.advance(650ms);
    host.update();
    EXPECT_EQ(host.runningAnimations().size(), 1u) << "the last turn is over as the next begins";
    EXPECT_GT(host.bodyEvaluationCount(), evaluations);

    shown = false;
    host.invalidate();
    host.update();
    EXPECT_EQ(loop.pendingTimers(), 0u) << "no timer once the view has disappeared";
    // Showing the view again must start a fresh timer; together with the zero above, this rules
    // out timers piling up as the view comes and goes.
    shown = true;
    host.invalidate();
    host.update();
    EXPECT_EQ(loop.pendingTimers(), 1u) << "one timer per appearance, not one more";
}

TEST_F(ComponentsTest, ProgressArcWithEqualEndsDrawsNothing) {
    ui::ViewHost host([] { return CircularProgressView{0.5, 0.5}.body(); }, {16, 16});
    const auto bitmap = host.render();
    // ASSERT stops at the first pixel drawn, instead of reporting up to 256 failures for the 16 by
    // 16 bitmap.
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) ASSERT_EQ(bitmap.at(x, y).a, 0);
}

}  // namespace
}  // namespace Scribora::testing
