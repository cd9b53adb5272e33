/*
 * Exercises hosts the way a user or a UI test would: finding elements, tapping, clicking at
 * points, moving the pointer and reading the dump. Two routes are covered: an action on a found
 * element, such as tap() or hover(), and raw input at a point, which has to pass hit testing
 * first. Actions append a word to the fixture's log, so a check on the log shows which handlers
 * ran, in what order, and that no other logging handler did.
 */
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/tests/TestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class InteractionTest : public ::testing::Test {
protected:
    runtime::TestLoop loop;
    std::vector<std::string> log;
    // The returned action takes its own copy of the word but refers to the fixture through `this`,
    // so it must not outlive the test.
    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(InteractionTest, FindsElementsByIdentifierLabelTextAndKind) {
    ViewHost host([] {
        return VStack({
            Text("Title").accessibilityIdentifier("title"),
            Button("Save", [] {}).accessibilityLabel("Save document"),
            SystemImage("xmark").help("Close"),
            Link("Docs", "https://example.invalid/docs"),
        });
    }, {200, 200});
    // Queries work on a new host without an update() first.
    auto title = host.find("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Title");
    EXPECT_EQ(title->kind, ViewKind::text);
    // The accessibility label replaces the text for this lookup, while the element's text stays
    // "Save". The link further down has no such label and is found by its visible "Docs".
    auto save = host.findLabel("Save document");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->kind, ViewKind::button);
    EXPECT_EQ(save->text, "Save");
    EXPECT_TRUE(save->isTappable);
    Query images;
    images.kind = ViewKind::image;
    auto image = host.find(images);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->imageName, "xmark");
    EXPECT_EQ(image->help, "Close");
    auto link = host.findLabel("Docs");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->url, "https://example.invalid/docs");
    EXPECT_FALSE(host.find("nothing"));
    // Text appears twice: the button's label text and the button itself.
    EXPECT_EQ(host.findAll(Query::byText("Save")).size(), 2u);
}

TEST_F(InteractionTest, DumpShowsKindsFramesAndModifiers) {
    ViewHost host([] {
        return VStack(HorizontalAlignment::leading, 4, {Text("Hi").font(Font::custom("OpenSans-SemiBold", 14))})
            .padding(8)
            .background(Color::asset("color-bgnd-default"), Shape::roundedRectangle(6, RoundedCornerStyle::continuous))
            .accessibilityIdentifier("card");
    });
    // This host was given no size, so it takes that of its content before the frames are read.
    host.sizeToFit();
    std::string dump = host.dump();
    // The expected text stops after the origin, because width and height depend on the font's
    // metrics.
    EXPECT_THAT(dump, HasSubstr("VStack(leading, spacing 4) [0,0 "));
    EXPECT_THAT(dump, HasSubstr(".padding(8) .background .id(\"card\")"));
    EXPECT_THAT(dump, HasSubstr("  background: Shape RoundedRectangle(6, continuous) fill(asset(color-bgnd-default))"));
    // The text starts at 8,8 because of the padding of 8, and the font's name is shown resolved
    // into family, size and weight.
    EXPECT_THAT(dump, HasSubstr("  Text \"Hi\" (Open Sans 14 semibold) [8,8 "));
}

TEST_F(InteractionTest, TapCountsReachOnlyTheMatchingGesture) {
    ViewHost host([this] {
        return View(Color::blue())
            .frame(50, 50)
            .onTapGesture(2, note("double"))
            .onTapGesture(note("single"))
            .accessibilityIdentifier("target");
    }, {50, 50});
    auto target = host.find("target");
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->tap(2));
    EXPECT_TRUE(target->tap(1));
    // No gesture wants three, so tap() reports false and nothing is logged; three taps do not fall
    // back to the gestures for one or two.
    EXPECT_FALSE(target->tap(3));
    EXPECT_THAT(log, ElementsAre("double", "single"));
}

TEST_F(InteractionTest, AGestureOfManyClicksCountsTheSingleClicksOfASeries) {
    ViewHost host([this] {
        return View(Color::blue()).frame(50, 50).onTapGesture(5, note("five")).accessibilityIdentifier("target");
    }, {50, 50});
    const auto clicks = [&](int count, std::chrono::milliseconds apart) {
        for (int i = 0; i < count; ++i) {
            host.click({25, 25});
            loop.advance(apart);
        }
        // Ends the series: a second is longer than the 600 ms gap shown below to be too slow, so
        // the next call starts counting from one.
        loop.advance(std::chrono::seconds(1));
    };
    clicks(4, std::chrono::milliseconds(200));
    EXPECT_TRUE(log.empty());
    clicks(5, std::chrono::milliseconds(200));
    EXPECT_THAT(log, ElementsAre("five"));
    // Ten clicks fire at the fifth and the tenth, which brings the total from one to three.
    clicks(10, std::chrono::milliseconds(100));  // fires at the fifth and counts anew
    EXPECT_THAT(log, ElementsAre("five", "five", "five"));
    clicks(5, std::chrono::milliseconds(600));  // too slow for a series
    EXPECT_EQ(log.size(), 3u);
    // Clicks farther apart than a few points start a new series.
    for (int i = 0; i < 5; ++i) {
        // The x values 5, 15, 25, 35 and 45 all lie inside the 50-point view and the pace is quick
        // enough, so the distance alone breaks the series.
        host.click({5.0 + 10 * i, 25});
        loop.advance(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(InteractionTest, DisabledControlsDoNotActAndSwallowTheClick) {
    bool enabled = false;
    ViewHost host([&] {
        return VStack({Button("Go", note("go")).disabled(!enabled).accessibilityIdentifier("go")})
            .padding(20)
            .contentShape(Shape::rectangle())
            .onTapGesture(note("container"))
            .accessibilityIdentifier("container");
    }, {200, 100});
    auto go = host.find("go");
    ASSERT_TRUE(go);
    EXPECT_FALSE(go->isEnabled);
    EXPECT_FALSE(go->tap());
    // The container's gesture would have logged too, so an empty log shows that the tap did not
    // fall through to it.
    EXPECT_TRUE(log.empty());

    enabled = true;
    // `enabled` is a plain captured bool, so the host has to be told that it changed. The element
    // is then looked up again to read its new state.
    host.invalidate();
    go = host.find("go");
    EXPECT_TRUE(go->isEnabled);
    EXPECT_TRUE(go->tap());
    // A click beside the button reaches the container's gesture through its content shape.
    Rect container = host.find("container")->frame;
    // Three points in from the corner lies within the padding of 20, clear of the button.
    EXPECT_TRUE(host.click({container.x + 3, container.y + 3}));
    EXPECT_THAT(log, ElementsAre("go", "container"));
}

TEST_F(InteractionTest, ViewsOnTopTakeClicksUnlessTheyLetThemThrough) {
    struct Case {
        const char* name;
        // Wraps the red view that comes last in the ZStack and therefore lies on top of the
        // button.
        std::function<View(View)> cover;
        bool reachesButton;
    };
    const Case cases[] = {
        {"opaque colour", [](View v) { return v; }, false},
        {"hit testing off", [](View v) { return v.allowsHitTesting(false); }, true},
        {"hidden", [](View v) { return v.hidden(); }, true},
        {"transparent", [](View v) { return v.opacity(0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // A new host for each case, as its closure refers to the current `c`; the log is cleared
        // first so that the counts do not add up.
        ViewHost host([&] { return ZStack({Button("Under", note("under")).frame(100, 40), c.cover(View(Color::red()))}); }, {100, 40});
        host.click({50, 20});
        EXPECT_EQ(log.size(), c.reachesButton ? 1u : 0u);
    }
}

TEST_F(InteractionTest, ClearColourAndSpacersAreNotHit) {
    ViewHost host([this] {
        return ZStack({View(Color::blue()).onTapGesture(note("below")), HStack({Spacer(), View(Color::clear())})});
    }, {100, 40});
    // The blue view lies below a row of a spacer and a clear colour that covers the point, and
    // still gets the click.
    EXPECT_TRUE(host.click({50, 20}));
    EXPECT_THAT(log, ElementsAre("below"));
}

TEST_F(InteractionTest, HoverEntersAndLeavesNestedRegionsInsideTheirShapes) {
    ViewHost host([this] {
        View pill = Text("pill")
                        .frame(100, 40)
                        .contentShape(Shape::capsule())
                        .onHover([this](bool in) { log.push_back(in ? "pill in" : "pill out"); });
        return VStack({pill})
            .padding(20)
            .onHover([this](bool in) { log.push_back(in ? "outer in" : "outer out"); });
    }, {140, 80});
    // The pill's box spans 20 to 120 by 20 to 60, and its capsule ends in a circle of radius 20
    // around (40, 40). The point is 18 away on both axes, about 25.5 in all, so it misses the
    // capsule.
    host.mouseMoved({22, 22});  // inside the padding and the pill's box, outside its capsule
    EXPECT_THAT(log, ElementsAre("outer in"));
    host.mouseMoved({70, 40});
    EXPECT_THAT(log, ElementsAre("outer in", "pill in"));
    host.mouseMoved({71, 41});  // moving within changes nothing
    EXPECT_EQ(log.size(), 2u);
    host.mouseExited();
    // Leaving runs from the inside out, the reverse of entering.
    EXPECT_THAT(log, ElementsAre("outer in", "pill in", "pill out", "outer out"));
}

TEST_F(InteractionTest, ElementHoverMovesThePointerToItsCentre) {
    // Starts unset, so a handler that never ran can be told from one that reported false.
    std::optional<bool> inside;
    ViewHost host([&] {
        return HStack({Text("a").onHover([&](bool in) { inside = in; }).accessibilityIdentifier("a"), Text("b").accessibilityIdentifier("b")});
    }, {100, 30});
    host.find("a")->hover();
    EXPECT_EQ(inside, true);
    host.find("b")->hover();
    EXPECT_EQ(inside, false);
}

TEST_F(InteractionTest, TogglesFlipTheirBindingAndMenusActOnTheirItems) {
    bool on = false;
    ViewHost host([&] {
        return VStack({
            Toggle("Check", Binding<bool>([&] { return on; }, [&](bool v) { on = v; })).accessibilityIdentifier("toggle"),
            Menu(Text("More"), {Button("Rename", note("rename")), Divider(), Button("Delete", note("delete")).disabled()})
                .accessibilityIdentifier("menu"),
        });
    }, {200, 100});
    auto toggle = host.find("toggle");
    EXPECT_EQ(toggle->value, "0");
    EXPECT_TRUE(toggle->tap());
    EXPECT_TRUE(on);
    // No invalidate() is needed after the tap for the new state to show.
    EXPECT_EQ(host.find("toggle")->value, "1");

    // Menu items belong to the tree and can be found before the menu is opened.
    auto rename = host.findText("Rename");
    ASSERT_TRUE(rename);
    // The item is not on screen: nothing at the menu's place acts on it.
    auto menu = host.find("menu");
    // Tapping the menu itself succeeds but runs none of its items' actions.
    EXPECT_TRUE(menu->tap());
    EXPECT_TRUE(log.empty());
    Query buttons;
    buttons.kind = ViewKind::button;
    auto items = host.findAll(buttons);
    // The query by kind leaves out the divider and the menu, so index 0 is "Rename" and index 1
    // the disabled "Delete".
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].inMenu);
    EXPECT_TRUE(items[0].tap());
    EXPECT_FALSE(items[1].tap());
    EXPECT_THAT(log, ElementsAre("rename"));
}

TEST_F(InteractionTest, LinksOpenThroughTheEnvironment) {
    std::vector<std::string> opened;
    EnvironmentValues env;
    // Records the address instead of opening it; the environment is handed to the host as its
    // third argument. `opened` is captured by reference and must outlive the host.
    env.openURL = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    auto markdown = AttributedText::markdown("[Read the guide](https://example.invalid/guide)");
    ASSERT_TRUE(markdown);
    ViewHost host([&] {
        return VStack({Link("Docs", "https://example.invalid/docs").accessibilityIdentifier("docs"),
                       Text(*markdown).accessibilityIdentifier("guide")});
    }, {300, 100}, env);
    EXPECT_TRUE(host.find("docs")->tap());
    // Tapping a text opens the link inside it through the same function as a Link view.
    EXPECT_TRUE(host.find("guide")->tap());
    EXPECT_THAT(opened, ElementsAre("https://example.invalid/docs", "https://example.invalid/guide"));
}

TEST_F(InteractionTest, HitTestNamesTheControlUnderThePoint) {
    ViewHost host([] { return HStack(VerticalAlignment::center, 0, {Button("A", [] {}).frame(50, 20), Text("plain").frame(50, 20)}); },
                  {100, 20});
    // With no spacing the button's frame spans 0 to 50 and the text's 50 to 100, so this is the
    // centre of the button.
    auto hit = host.hitTest({25, 10});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->kind, ViewKind::button);
    // A frame around a button does not widen what takes its clicks.
    EXPECT_FALSE(host.hitTest({2, 10}));
    // The middle of the plain text, which has no action, so nothing is hit.
    EXPECT_FALSE(host.hitTest({75, 10}));
}

}  // namespace
}  // namespace platform::ui
