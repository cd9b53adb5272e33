#include "expandable-panel/PillMenuView.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ExpandablePanel {
namespace {

namespace ui = platform::ui;
using ::testing::UnorderedElementsAre;

std::vector<PillMenuItem> itemsNamed(std::vector<std::string> titles) {
    std::vector<PillMenuItem> items;
    for (auto& title : titles) items.emplace_back("sparkles", title, ui::Color::purple());
    return items;
}

// A pill of `width` × 36 whose button opens the menu.
PillMenuView::PillContentBuilder pillOfWidth(double width) {
    return [width](std::function<void()> open) {
        return ui::Button(ui::View(ui::Color::green()).frame(width, PillMenuView::pillHeight), std::move(open))
            .buttonStyle(ui::ButtonStyles::plain())
            .accessibilityIdentifier("open");
    };
}

class PillMenuViewTest : public ::testing::Test {
protected:
    platform::runtime::TestLoop loop;
    std::vector<std::string> chosen;

    std::unique_ptr<ui::ViewHost> host(std::vector<std::string> titles, double menuWidth = 180, double pillWidth = 100) {
        auto items = itemsNamed(std::move(titles));
        return std::make_unique<ui::ViewHost>(
            [=, this] {
                return PillMenuView(items, menuWidth, [this](const PillMenuItem& item) { chosen.push_back(item.title); },
                                    pillOfWidth(pillWidth));
            },
            ui::Size{300, 200});
    }
    static void open(ui::ViewHost& host) {
        ASSERT_TRUE(host.find("open")->tap());
        host.update();
    }
};

std::vector<std::string> descriptions(const std::vector<ui::Animation>& animations) {
    std::vector<std::string> out;
    for (const auto& a : animations) out.push_back(a.description());
    return out;
}

TEST_F(PillMenuViewTest, TheOpenMenuIsAsHighAsItsRowsDividersAndPaddingAndHangsFromTheTrailingEdge) {
    struct Case {
        std::vector<std::string> titles;
        double height;
    };
    for (const auto& c : {Case{{}, 12}, Case{{"One"}, 54}, Case{{"One", "Two", "Three"}, 140}}) {
        SCOPED_TRACE(c.titles.size());
        EXPECT_EQ(PillMenuView::openHeight(c.titles.size()), c.height);
        auto h = host(c.titles);
        EXPECT_EQ(h->find("pill-menu")->frame.size(), (ui::Size{100, 36})) << "closed: the measured pill";
        EXPECT_EQ(h->find("pill-menu")->frame.maxX(), 300);
        open(*h);
        auto frame = h->find("pill-menu")->frame;
        EXPECT_EQ(frame.size(), (ui::Size{180, c.height}));
        EXPECT_EQ(frame.maxX(), 300);
        EXPECT_EQ(h->findAll(ui::Query::byKind(ui::ViewKind::divider)).size(), c.titles.empty() ? 0 : c.titles.size() - 1);
    }
}

TEST_F(PillMenuViewTest, AMenuWidthBelowThePillsLeavesTheMenuAsWideAsThePill) {
    auto h = host({"One"}, 60, 120);
    open(*h);
    EXPECT_EQ(h->find("pill-menu")->frame.size(), (ui::Size{120, 54}));
}

TEST_F(PillMenuViewTest, NothingShowsBeforeThePillHasBeenMeasured) {
    ui::ViewHost h([] {
        return PillMenuView(itemsNamed({"One"}), 180, [](const PillMenuItem&) {}, [](std::function<void()>) { return ui::EmptyView(); });
    }, {300, 200});
    auto menu = h.find("pill-menu");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isHidden) << "fully transparent while no size of positive width was reported";
    EXPECT_THAT(h.dump(), ::testing::Not(::testing::HasSubstr(".frame(width: 0")));
    EXPECT_EQ(h.render().at(299, 100).a, 0);
}

TEST_F(PillMenuViewTest, OpeningAndClosingCrossFadeThePillAndTheRowsWithStaggeredTimings) {
    auto h = host({"One", "Two"});
    h->update();
    EXPECT_TRUE(h->runningAnimations().empty());

    open(*h);
    EXPECT_THAT(descriptions(h->runningAnimations()),
                UnorderedElementsAre("easeOut(0.12s)", "easeIn(0.18s, delay 0.22s)", PillMenuView::morphAnimation().description()));
    EXPECT_TRUE(h->find("pill-menu.pill")->isHidden);
    EXPECT_FALSE(h->find("pill-menu.rows")->isHidden);
    loop.advance(std::chrono::seconds(1));

    ASSERT_TRUE(h->find("pill-menu.row.Two")->tap());
    h->update();
    EXPECT_THAT(descriptions(h->runningAnimations()),
                UnorderedElementsAre("easeOut(0.12s)", "easeIn(0.18s, delay 0.22s)", PillMenuView::morphAnimation().description()));
    EXPECT_FALSE(h->find("pill-menu.pill")->isHidden);
    EXPECT_TRUE(h->find("pill-menu.rows")->isHidden);
    EXPECT_EQ(PillMenuView::morphAnimation(), ui::Animation::spring(0.42, 0.86, 0));
}

TEST_F(PillMenuViewTest, ChoosingARowClosesTheMenuThenReportsTheItemOnce) {
    std::vector<bool> rowsHiddenWhenReported;
    ui::ViewHost* hostPointer = nullptr;
    auto items = itemsNamed({"One", "Two", "Three"});
    ui::ViewHost h([&] {
        return PillMenuView(items, 180,
                            [&](const PillMenuItem& item) {
                                chosen.push_back(item.title);
                                hostPointer->update();
                                rowsHiddenWhenReported.push_back(hostPointer->find("pill-menu.rows")->isHidden);
                            },
                            pillOfWidth(100));
    }, {300, 200});
    hostPointer = &h;
    open(h);
    ASSERT_TRUE(h.find("pill-menu.row.Two")->tap());
    EXPECT_THAT(chosen, ::testing::ElementsAre("Two"));
    EXPECT_THAT(rowsHiddenWhenReported, ::testing::ElementsAre(true));
    EXPECT_FALSE(h.find("pill-menu.row.One")->tap()) << "closed rows take no clicks";
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(PillMenuViewTest, OnlyClosesThroughARow) {
    auto h = host({"One"});
    open(*h);
    h->mouseMoved({10, 190});
    h->click({10, 190});
    h->mouseExited();
    EXPECT_FALSE(h->find("pill-menu.rows")->isHidden);
}

// How many rows show the hover highlight.
int highlightedRows(ui::ViewHost& host) {
    std::string dump = host.dump();
    int count = 0;
    for (auto at = dump.find("system(primary)*0.07"); at != std::string::npos; at = dump.find("system(primary)*0.07", at + 1)) ++count;
    return count;
}

TEST_F(PillMenuViewTest, TheRowUnderThePointerIsHighlightedAndLeavingAnyRowClearsIt) {
    auto h = host({"One", "Two", "Three"});
    open(*h);
    auto one = h->find("pill-menu.row.One")->frame, two = h->find("pill-menu.row.Two")->frame;
    h->mouseMoved(one.center());
    EXPECT_EQ(highlightedRows(*h), 1);
    EXPECT_THAT(h->runningAnimations(), ::testing::Contains(ui::Animation::easeInOut(0.12)));
    h->mouseMoved(two.center());
    EXPECT_EQ(highlightedRows(*h), 1);
    EXPECT_NE(h->dump().find("system(primary)*0.07"), std::string::npos);
    h->mouseMoved({one.x + 20, one.maxY() + 0.5});  // the divider between One and Two
    EXPECT_EQ(highlightedRows(*h), 0);
    h->mouseMoved(two.center());
    h->mouseExited();
    EXPECT_EQ(highlightedRows(*h), 0);
}

}  // namespace
}  // namespace ExpandablePanel
