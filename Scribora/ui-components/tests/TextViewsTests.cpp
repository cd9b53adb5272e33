/*
 * Tests the two text views from outside: the static one through a real window and a click, the
 * styled one through the text runs and layout it produces. Styles are functions from view to view,
 * stored as attribute values beside values of other types. The helpers reduce a built text view to
 * a list of plain records, so that a failed comparison prints readable runs.
 */
#include "Scribora/ui-components/StaticTextView.hpp"
#include "Scribora/ui-components/StyledText.hpp"
#include "Scribora/ui-components/tests/ComponentsTest.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/ui/ViewNode.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
namespace appkit = platform::appkit;
using platform::foundation::AttributedString;

// Stands in for a control: it counts the mouse-down events that reach it and does nothing else.
struct ButtonView : appkit::View {
    using appkit::View::View;
    int clicks = 0;
    void mouseDown(const appkit::Event&) override { ++clicks; }
};

TEST_F(ComponentsTest, AClickOnAStaticTextViewReachesTheButtonBeneath) {
    appkit::Window window({0, 0, 200, 100}, appkit::WindowStyleMask::borderless);
    auto root = std::make_shared<appkit::View>(ui::Rect{0, 0, 200, 100});
    auto button = std::make_shared<ButtonView>(ui::Rect{10, 10, 120, 40});
    // The label covers the button completely and is added after it, so it lies in front. The point
    // (20, 20) is inside both frames.
    auto label = std::make_shared<StaticTextView>(ui::Rect{0, 0, 150, 60});
    label->string = "Click through me";
    root->addSubview(button);
    root->addSubview(label);
    window.setContentView(root);
    window.orderFront();

    // A null hit makes the window's search go on to the view behind, which is how the click gets
    // to the button.
    EXPECT_EQ(label->hitTest({20, 20}), nullptr);
    EXPECT_TRUE(window.click({20, 20}));
    EXPECT_EQ(button->clicks, 1);
    EXPECT_FALSE(label->selectedRange) << "the mouse selects nothing in it";
    EXPECT_EQ(label->string, "Click through me");
}

// A style pairs a name with the change it makes to a view. These two touch different properties,
// weight and colour, so their effects can be told apart when both apply to one run.
TextStyle bold() { return {"strong", [](ui::View v) { return v.bold(); }}; }
TextStyle red() { return {"tint", [](ui::View v) { return v.foregroundColor(ui::Color::red()); }}; }

// What the tests compare of a run. The defaulted equality serves the ElementsAre matcher, and
// GoogleTest finds PrintTo by argument lookup and prints, for example, "two+bold+red".
struct RunLook {
    std::string text;
    bool bold = false;
    bool red = false;
    bool operator==(const RunLook&) const = default;
    friend void PrintTo(const RunLook& r, std::ostream* os) { *os << r.text << (r.bold ? "+bold" : "") << (r.red ? "+red" : ""); }
};

std::vector<RunLook> looksOf(const ui::View& view) {
    std::vector<RunLook> looks;
    EXPECT_EQ(view.kind(), ui::ViewKind::text);
    for (const auto& run : view.node().as<ui::props::Text>().text.runs()) {
        // Empty runs are dropped, so an empty text gives an empty list whether or not it holds a
        // run without characters.
        if (run.text.empty()) continue;
        looks.push_back({run.text, run.weight == ui::FontWeight::bold, run.color == ui::Color::red()});
    }
    return looks;
}

TEST_F(ComponentsTest, StyledTextStylesEachRunByItsTextStylesAndIgnoresOtherValues) {
    AttributedString text(std::string_view("plain "));
    // The number under "size" and the string under "link" are not text styles and must leave the
    // run's look alone. The run "two" carries two styles at once and must show both.
    text.append(AttributedString(std::string_view("one "), {{"strong", bold()}, {"size", 14.0}}));
    text.append(AttributedString(std::string_view("two"), {{"strong", bold()}, {"tint", red()}, {"link", std::string("x")}}));
    EXPECT_THAT(looksOf(StyledText{text}.body()),
                ::testing::ElementsAre(RunLook{"plain ", false, false}, RunLook{"one ", true, false}, RunLook{"two", true, true}));

    EXPECT_TRUE(looksOf(StyledText{AttributedString()}.body()).empty());
    EXPECT_EQ(StyledText{AttributedString()}.body().node().as<ui::props::Text>().text.plainText(), "");
}

TEST_F(ComponentsTest, StyledRunsWrapAsOneText) {
    AttributedString text(std::string_view("A styled run "), {{"strong", bold()}});
    text.append(AttributedString(std::string_view("and a plain one that goes on past the width")));
    ui::ViewHost host([&] { return StyledText{text}.body().frame(120, std::nullopt); }, {120, 200});
    auto texts = host.findAll(ui::Query::byKind(ui::ViewKind::text));
    // An assertion that ends the test, because the lines after it index the first element.
    ASSERT_EQ(texts.size(), 1u);
    // Both runs must sit in a single text node; separate nodes would each wrap by themselves and
    // break the line between them.
    EXPECT_EQ(texts[0].text, "A styled run and a plain one that goes on past the width");
    EXPECT_GT(texts[0].frame.height, 40) << "wrapped over several lines";
}

}  // namespace
}  // namespace Scribora::testing
