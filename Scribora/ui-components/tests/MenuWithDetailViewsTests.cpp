/*
 * Runs a menu whose rows open detail views inside a view host and checks its texts, the order of
 * its callbacks, its sizes and its hover animation. The fixture's fields are the model: the host's
 * closure rebuilds the menu from them, so a test that has already read the host changes a field,
 * calls host.invalidate() and reads again. The binding and the rows' onSelect write to one shared
 * log, which makes their relative order visible.
 */
#include "Scribora/ui-components/MenuWithDetailViews.hpp"
#include "Scribora/ui-components/tests/ComponentsTest.hpp"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class MenuTest : public ComponentsTest {
protected:
    std::optional<int> selection;
    std::vector<std::string> calls;
    std::optional<double> menuWidth, detailsMaxHeight;
    // The labels are keys into the bundle's strings; on screen the rows read "Bad", "So-so" and
    // "OK".
    std::vector<MenuWithDetailViews::Item> items = {
        item("improve", "FeedbackRating1Bad", false),
        item("shorten", "FeedbackRating2Soso", true),
        item("translate", "FeedbackRating3OK", false),
    };
    // Declared after the fields its closure reads, so they are constructed before the host and
    // destroyed after it.
    ui::ViewHost host{[this] {
                          ui::Binding<std::optional<int>> binding([this] { return selection; },
                                                                  [this](std::optional<int> value) {
                                                                      // Dereferencing needs a row index in `value`; the
                                                                      // tests here change the selection through the
                                                                      // binding by tapping rows, which supplies one.
                                                                      calls.push_back("select " + std::to_string(*value));
                                                                      selection = value;
                                                                      // Without this the host would not know that the
                                                                      // fields behind its closure have changed, and could
                                                                      // go on showing the menu instead of the detail.
                                                                      host.invalidate();
                                                                  });
                          return MenuWithDetailViews{items, binding, menuWidth, detailsMaxHeight}.body();
                      },
                      {300, 400}};

    MenuWithDetailViews::Item item(std::string id, std::string label, bool beta) {
        MenuWithDetailViews::Item row{id, ImageResource::iconFeedback(), label};
        row.isBeta = beta;
        // `id` is captured by value because the builder runs long after item() has returned.
        row.detailViewBuilder = [id] { return ui::Text("detail " + id); };
        row.onSelect = [this, id] {
            // Reads the selection at the moment the action runs, so the log shows whether the
            // binding was written before it.
            calls.push_back("onSelect " + id + " sees " + (selection ? std::to_string(*selection) : "none"));
        };
        return row;
    }
    ui::Element label(const std::string& text) {
        ui::Query query = ui::Query::byText(text);
        query.kind = ui::ViewKind::text;
        // Dereferences the result, so the text must be on screen when this is called.
        return *host.find(query);
    }
    std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        ui::Query query;
        query.kind = ui::ViewKind::text;
        for (const auto& e : host.findAll(query)) texts.push_back(e.text);
        return texts;
    }
};

TEST_F(MenuTest, SelectionShowsTheDetailOnlyWhenInRange) {
    const std::vector<std::string> menu{"Bad", "So-so", "BETA", "OK"};
    struct Case {
        std::optional<int> selection;
        std::vector<std::string> texts;
    };
    // With three items the valid indices are 0 to 2; -1 and 3 lie just outside and must show the
    // menu, as no selection does.
    for (const auto& c : {Case{std::nullopt, menu}, Case{-1, menu}, Case{0, {"detail improve"}},
                          Case{2, {"detail translate"}}, Case{3, menu}}) {
        selection = c.selection;
        host.invalidate();
        EXPECT_EQ(shownTexts(), c.texts) << (c.selection ? std::to_string(*c.selection) : "none");
    }
    items.clear();
    // Index 0 was valid above but is out of range for an empty list, so the detail builder must
    // not be looked up.
    for (std::optional<int> value : {std::optional<int>{}, std::optional<int>{0}}) {
        selection = value;
        host.invalidate();
        EXPECT_TRUE(shownTexts().empty()) << "an empty list shows its empty menu";
    }
}

TEST_F(MenuTest, ChoosingARowSetsTheSelectionBeforeItsAction) {
    ASSERT_TRUE(host.findText("So-so")->tap());
    EXPECT_THAT(calls, ElementsAre("select 1", "onSelect shorten sees 1"));
    EXPECT_THAT(shownTexts(), ElementsAre("detail shorten"));

    selection.reset();
    calls.clear();
    // An empty std::function throws when it is called, so the menu has to test onSelect before
    // using it.
    items[2].onSelect = nullptr;
    host.invalidate();
    ASSERT_TRUE(host.findText("OK")->tap());
    EXPECT_THAT(calls, ElementsAre("select 2")) << "without onSelect only the selection changes";
}

TEST_F(MenuTest, RowsBadgesAndWidths) {
    const std::string dump = host.dump();
    EXPECT_THAT(dump, HasSubstr("Text \"BETA\""));
    EXPECT_EQ(host.findAll(ui::Query::byText("BETA")).size(), 1u) << "only the beta row carries a badge";
    EXPECT_THAT(dump, HasSubstr("Image \"icon_feedback\" resizable template"));
    EXPECT_THAT(dump, HasSubstr("frame(height: 24)"));
    const auto row = label("Bad").frame;
    EXPECT_EQ(row.x, 4 + 8 + 16 + 8) << "row padding, label padding, icon, spacing";

    // Measured while menuWidth is still empty, to compare with the fixed width set next.
    const double natural = host.fittingSize().width;
    menuWidth = 280;
    host.invalidate();
    EXPECT_EQ(host.fittingSize().width, 280);
    EXPECT_LT(natural, 280) << "without a width the menu is as wide as its widest row";
}

TEST_F(MenuTest, DetailHeightIsLimitedOnlyWhenAsked) {
    // The detail is taller than the 400-point host on purpose: the fitting size is 500 without a
    // limit, so the host's own size does not cap it.
    items[0].detailViewBuilder = [] { return ui::View(ui::Color::clear()).frame(100, 500).accessibilityIdentifier("tall"); };
    selection = 0;
    EXPECT_EQ(host.fittingSize().height, 500);
    detailsMaxHeight = 200;
    host.invalidate();
    EXPECT_EQ(host.fittingSize().height, 200);
}

TEST_F(MenuTest, HoverFillFadesInAndOutWithTheDefaultAnimation) {
    const auto row = label("Bad").frame;
    host.mouseMoved(row.center());
    host.update();
    EXPECT_THAT(host.runningAnimations(), ElementsAre(ui::Animation::standard()));
    EXPECT_THAT(host.dump(), HasSubstr("fill(asset(color-brand-subtle))"));
    // Lets the fade-in finish, so that the single animation found after the next move is the
    // fade-out and not the rest of the first one.
    loop.advance(std::chrono::seconds(1));
    host.mouseMoved({299, 399});
    host.update();
    EXPECT_THAT(host.runningAnimations(), ElementsAre(ui::Animation::standard()));
    // The dump already lacks the fill while the fade-out is still running: it shows the state
    // being animated to, not the one in between.
    EXPECT_THAT(host.dump(), Not(HasSubstr("fill(asset(color-brand-subtle))")));
}

}  // namespace
}  // namespace Scribora::testing
