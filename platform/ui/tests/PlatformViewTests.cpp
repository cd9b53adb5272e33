/*
 * Checks how a ViewHost treats a view object that lives outside the declarative tree, and how a
 * compositing group is drawn. The hosted view and the callbacks that make, update and dismantle it
 * write to one shared event list, so the tests can check the order of its life. The fixture's flag
 * and colour are read anew when the tree is evaluated, so a test changes them, invalidates the
 * host and then updates it. The group test draws the same squares with and without a group and
 * compares pixels.
 */
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/ImageDrawing.hpp"
#include "platform/ui/PlatformView.hpp"
#include "platform/ui/tests/TestSupport.hpp"

#include <gmock/gmock.h>

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A platform view that paints itself in one colour and notes its life.
struct Swatch final : HostedPlatformView {
    // Borrowed, and used by the destructor without a null check: it must be set right after
    // construction, and the list must outlive the view.
    std::vector<std::string>* events = nullptr;
    Color color;
    Rect frame;
    ~Swatch() override { events->push_back("released"); }
    // Takes the width it is offered, or 30 when none is, and is 20 high whatever the offer.
    Size sizeThatFits(ProposedSize p) const override { return {p.width.value_or(30), 20}; }
    void setHostedFrame(Rect f) override { frame = f; }
    void drawHosted(DrawingContext& context, Rect rect) const override {
        Path path;
        path.addRect(rect);
        context.fill(path, color);
    }
};

class PlatformViewTest : public ::testing::Test {
protected:
    runtime::TestLoop loop;
    std::vector<std::string> events;
    bool shown = true;
    Color color = Color::rgb(1, 0, 0);
    // A second owner beside the host: while it is set, the view is not destroyed when the host
    // lets go. It is declared after events and so destroyed before it, which the view's destructor
    // relies on.
    std::shared_ptr<Swatch> made;

    View swatch() {
        return PlatformView<Swatch>(
            "Swatch",
            [this] {
                events.push_back("made");
                made = std::make_shared<Swatch>();
                made->events = &events;
                return made;
            },
            [this](Swatch& view) {
                events.push_back("updated");
                // The colour is copied at each update, so a change to the fixture's colour reaches
                // the view only when the tree is next evaluated.
                view.color = color;
            },
            [this](Swatch&) { events.push_back("dismantled"); });
    }
};

TEST_F(PlatformViewTest, MadeOnceUpdatedOnEveryEvaluationDismantledWhenItLeaves) {
    {
        ViewHost host([this] { return shown ? VStack({swatch().padding(5)}) : VStack({}); }, {100, 40});
        host.update();
        color = Color::rgb(0, 0, 1);
        host.invalidate();
        host.update();
        EXPECT_THAT(events, ElementsAre("made", "updated", "updated"));
        // The padding leaves 100 - 10 = 90 points of width. The padded view is 30 high and centred
        // in 40, so it starts at 5 and its content at 5 + 5 = 10.
        EXPECT_EQ(made->frame, (Rect{5, 10, 90, 20})) << "sized by the layout: its width offered, its own height";
        EXPECT_EQ(host.render().at(50, 15), (Bitmap::Pixel{0, 0, 255, 255})) << "drawn with the last update";
        EXPECT_THAT(host.dump(), HasSubstr("PlatformView Swatch"));

        // The test gives up its own share first, so that the host's is the last one and "released"
        // is logged as soon as the host drops the view.
        made.reset();
        shown = false;
        host.invalidate();
        host.update();
        EXPECT_THAT(events, ElementsAre("made", "updated", "updated", "dismantled", "released"));
        shown = true;
        host.invalidate();
        host.update();
        EXPECT_EQ(events.back(), "updated");
        EXPECT_EQ(events[events.size() - 2], "made") << "a view that comes back is made anew";
        // Again the host must be the last owner when the block ends, or "released" would be
        // missing from the check after it.
        made.reset();
    }
    EXPECT_THAT(std::vector(events.end() - 2, events.end()), ElementsAre("dismantled", "released"))
        << "the host going away dismantles what it holds";
}

TEST(CompositingGroupTests, TheGroupIsDrawnAsOneImageWithItsPartsComposedAsBefore) {
    runtime::TestLoop loop;
    // Overlapping translucent parts under a shadow: the group changes no pixel
    // of the parts themselves, and the shadow still falls outside them.
    auto squares = [](bool grouped) {
        View pair = ZStack(Alignment::topLeading(), {View(Color::rgb(0, 0, 0)).frame(20, 20),
                                                      View(Color::rgb(1, 1, 1, 0.5)).frame(20, 20).offset(10, 0)});
        if (grouped) pair = pair.compositingGroup();
        return pair.shadow(Color::rgb(1, 0, 0), 4).padding(8);
    };
    ViewHost grouped([&] { return squares(true); }, {46, 36});
    ViewHost separate([&] { return squares(false); }, {46, 36});
    EXPECT_THAT(grouped.dump(), HasSubstr(".compositingGroup"));
    const Bitmap a = grouped.render(), b = separate.render();
    // The offset moves the drawing but not the layout, so the padded pair is 36 wide and starts 5
    // points into the host. Black covers x from 13 to 33 and translucent white from 23 to 43: the
    // three points hit black alone, the overlap and white alone. The point at x = 11 below lies 2
    // pixels outside the squares, where only the shadow can reach.
    for (Point p : {Point{16, 18}, Point{26, 18}, Point{38, 18}}) EXPECT_EQ(a.at(int(p.x), int(p.y)), b.at(int(p.x), int(p.y)));
    EXPECT_GT(a.at(11, 18).a, 0) << "the shadow around the group";
}

}  // namespace
}  // namespace platform::ui
