// The tool cards' header (the horizontal selector) and footer, as view trees.

#include "SelectionToolsTestEnvironment.hpp"
#include "Scribora/selection-tools/ActionFooter.hpp"
#include "Scribora/selection-tools/HorizontalSelectorMenu.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Scribora {
namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// A mode-like item: its own identity, the owner's key and a title.
struct HeaderTestItem {
    std::string id, key, title;
    bool operator==(const HeaderTestItem&) const = default;
};

// The prefixes keep the three strings apart: "Fluent" gives "id-Fluent", "key-Fluent" and
// "Fluent", so a view that used one in place of another would fail the comparisons.
std::vector<HeaderTestItem> headerTestItems(std::initializer_list<const char*> titles) {
    std::vector<HeaderTestItem> items;
    for (const char* title : titles) items.push_back({std::string("id-") + title, std::string("key-") + title, title});
    return items;
}

// The fixture plays the selector's owner. Its members hold the list, the selection and the
// options; show() replaces them and the host builds the menu from them again. A tap comes back
// through the binding into `selected`, and tests read the outcome from the elements or from the
// text dump.
class ToolCardHeaderTest : public ::testing::Test {
protected:
    // Row items (laid out) and menu entries (in the tree only), by identity, in order.
    struct Shown {
        std::vector<std::string> row, menu;
        bool more = false;
    };
    Shown shown() {
        Shown out;
        for (const auto& e : host.elements()) {
            // rfind with position 0 matches at the start alone, so this keeps the items' buttons
            // and drops others, such as "more".
            if (e.kind != ui::ViewKind::button || e.identifier.rfind("id-", 0) != 0) continue;
            (e.inMenu ? out.menu : out.row).push_back(e.identifier);
        }
        out.more = host.find(ui::Query::byIdentifier("more")).has_value();
        return out;
    }
    void show(std::vector<HeaderTestItem> list, int mainItemsCount, std::optional<std::string> icon = std::nullopt,
              std::optional<std::string> emptyTitle = std::nullopt) {
        items = std::move(list);
        // An empty list has no front, so the previous selection is left as it was.
        if (!items.empty()) selected = items.front();
        count = mainItemsCount;
        iconName = std::move(icon);
        empty = std::move(emptyTitle);
        // The members are plain values that the host cannot observe, so it has to be told to build
        // the view again.
        host.invalidate();
    }
    // The dump line of an entry's title, or of its button (by identity).
    std::string lineOf(const std::string& quoted) {
        const std::string dump = host.dump();
        // Finds the first match. Callers pass the quotes along, as in Text "Standard", so that a
        // longer title or an identity does not match instead.
        const auto at = dump.find(quoted);
        // An entry that is missing gives an empty line, which fails the caller's HasSubstr check.
        if (at == std::string::npos) return {};
        // Cuts from just after the previous newline up to the next one. On the first line rfind
        // returns npos, and the unsigned sums still come out right: npos + 1 wraps to 0 and the
        // length becomes the position of the next newline.
        return dump.substr(dump.rfind('\n', at) + 1, dump.find('\n', at) - dump.rfind('\n', at) - 1);
    }

    platform::runtime::TestLoop loop;
    std::vector<HeaderTestItem> items;
    HeaderTestItem selected;
    int count = 3;
    std::optional<std::string> iconName, empty;
    // Declared last because its closure reads the members above: they are constructed before it
    // and destroyed after it.
    ui::ViewHost host{[this] {
                          return HorizontalSelectorMenu::of<HeaderTestItem>(
                                     count, 32, ui::Binding<HeaderTestItem>([this] { return selected; },
                                                                            [this](HeaderTestItem item) {
                                                                                selected = item;
                                                                                host.invalidate();  // as the owner's state would
                                                                            }),
                                     items, [](const HeaderTestItem& i) { return i.id; },
                                     [](const HeaderTestItem& i) { return i.key; }, [](const HeaderTestItem& i) { return i.title; },
                                     iconName, empty)
                              .body();
                      },
                      {400, 32}};
};

TEST_F(ToolCardHeaderTest, TheRowKeepsTheOwnersOrderAndTheRestGoesToASortedMenuOfTwoOrMore) {
    struct Case {
        const char* name;
        std::vector<HeaderTestItem> items;
        int mainItemsCount;
        std::vector<std::string> row, menu;
    };
    // With three places, four items all stay in the row, because a menu needs at least two
    // entries; with six, the first three stay and three move. The menu sorts by character code, so
    // "Academic" and "Formal" come before "academic". With no places, "b" and "a" both move and
    // come out as a, b.
    const std::vector<Case> cases{
        {"all fit", headerTestItems({"Standard", "Fluent"}), 3, {"id-Standard", "id-Fluent"}, {}},
        {"as many as fit", headerTestItems({"Standard", "Fluent", "Formal"}), 3, {"id-Standard", "id-Fluent", "id-Formal"}, {}},
        {"one more stays in the row, unsorted", headerTestItems({"Standard", "Fluent", "Formal", "Academic"}), 3,
         {"id-Standard", "id-Fluent", "id-Formal", "id-Academic"}, {}},
        {"two or more go to the menu by title", headerTestItems({"Standard", "Fluent", "Simple", "academic", "Formal", "Academic"}), 3,
         {"id-Standard", "id-Fluent", "id-Simple"}, {"id-Academic", "id-Formal", "id-academic"}},
        {"none in the row", headerTestItems({"b", "a"}), 0, {}, {"id-a", "id-b"}},
    };
    // One host serves every case, so each also checks that nothing of the previous list remains.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.items, c.mainItemsCount);
        const auto seen = shown();
        EXPECT_THAT(seen.row, ElementsAreArray(c.row));
        EXPECT_THAT(seen.menu, ElementsAreArray(c.menu));
        EXPECT_EQ(seen.more, !c.menu.empty());
    }
}

TEST_F(ToolCardHeaderTest, PickingAnItemWritesTheOwnersSelectionAndTheBarAndColoursFollowIt) {
    show(headerTestItems({"Standard", "Fluent", "Simple", "Formal", "Academic"}), 3);
    // show() selects the first item, so Standard starts out in the selected colour.
    EXPECT_THAT(lineOf("Text \"Standard\""), HasSubstr("foreground(asset(color-text-selected))"));
    // The tap runs the binding's setter, which stores the item and invalidates the host; the dumps
    // below therefore show the new colours.
    ASSERT_TRUE(host.find(ui::Query::byIdentifier("id-Fluent"))->tap());
    EXPECT_EQ(selected.id, "id-Fluent");
    EXPECT_THAT(lineOf("Text \"Fluent\""), HasSubstr("color-text-selected"));
    EXPECT_THAT(lineOf("Text \"Standard\""), HasSubstr("color-text-default"));
    EXPECT_THAT(host.dump(), HasSubstr("Color asset(color-border-selected)"));

    // Picked in the menu: no row item looks selected, the menu entry does, "More" reads as ever.
    ASSERT_TRUE(host.find(ui::Query::byIdentifier("id-Academic"))->tap());
    EXPECT_EQ(selected.id, "id-Academic");
    for (const char* row : {"Standard", "Fluent", "Simple"}) {
        EXPECT_THAT(lineOf(std::string("Text \"") + row + "\""), HasSubstr("color-text-default")) << row;
    }
    EXPECT_THAT(lineOf("Text \"Academic\""), HasSubstr("color-text-selected"));
    EXPECT_TRUE(host.find(ui::Query::byText("More")));
    EXPECT_THAT(shown().row, ElementsAre("id-Standard", "id-Fluent", "id-Simple")) << "nothing moves";
}

TEST_F(ToolCardHeaderTest, TheHoverMovesFromAnItemToMoreAndLeavesNothingHighlighted) {
    show(headerTestItems({"Standard", "Fluent", "Simple", "Formal", "Academic"}), 3);
    // Counts the uses of the highlight colour in the whole dump, so a highlight left behind on
    // another item would raise the number above one.
    const auto highlighted = [&] {
        const std::string dump = host.dump();
        std::size_t count = 0;
        for (auto at = dump.find("color-brand-subtle"); at != std::string::npos; at = dump.find("color-brand-subtle", at + 1)) ++count;
        return count;
    };
    host.find(ui::Query::byIdentifier("id-Fluent"))->hover();
    EXPECT_EQ(highlighted(), 1u);
    EXPECT_THAT(host.dump(), HasSubstr("background: Color asset(color-brand-subtle)"));
    host.find(ui::Query::byIdentifier("more"))->hover();
    // Still one: the item has given up its highlight as "more" took it.
    EXPECT_EQ(highlighted(), 1u) << "only the More label";
    // The point is the last one inside the 400 by 32 host, so the pointer first leaves the items
    // and then the host.
    host.mouseMoved({399, 31});  // beside every item
    host.mouseExited();
    EXPECT_EQ(highlighted(), 0u);
}

TEST_F(ToolCardHeaderTest, AnEmptyListShowsTheIconAndTheEmptyTitle) {
    show({}, 1, "icon_rewrite_custom", "Fix grammar");
    EXPECT_TRUE(host.find(ui::Query::byText("Fix grammar")));
    EXPECT_THAT(host.dump(), HasSubstr("icon_rewrite_custom"));
    // Without the last argument the empty title is nullopt, so no text may be left in the tree
    // while the icon stays.
    show({}, 1, "icon_rewrite_custom");
    EXPECT_FALSE(host.find(ui::Query::byKind(ui::ViewKind::text)));
    EXPECT_THAT(host.dump(), HasSubstr("icon_rewrite_custom"));
}

TEST(ToolCardFooterTest, CopyAndApplyAreAlwaysThereButDisabledAtHalfOpacityWithoutTheirAction) {
    struct Case {
        bool back, copy, apply;
    };
    // The cases cover every action present, each one alone, and so both mixed states of copy and
    // apply.
    for (const auto& c : std::vector<Case>{{true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.back << c.copy << c.apply);
        std::vector<std::string> ran;
        // A missing action is an empty std::function, made from nullptr; a present one adds its
        // name to `ran`, which records both what ran and in what order.
        const auto action = [&ran](bool present, const char* name) -> std::function<void()> {
            if (!present) return nullptr;
            return [&ran, name] { ran.push_back(name); };
        };
        ui::ViewHost host([&] { return ActionFooter{action(c.back, "back"), action(c.copy, "copy"), action(c.apply, "apply")}.body(); },
                          {360, 48});
        // Back differs from the other two: without an action it is not in the tree at all.
        EXPECT_EQ(host.find(ui::Query::byIdentifier("back")).has_value(), c.back);
        for (const auto& [name, present] : {std::pair{"copy", c.copy}, std::pair{"apply", c.apply}}) {
            const auto button = host.find(ui::Query::byIdentifier(name));
            ASSERT_TRUE(button) << name;
            EXPECT_EQ(button->isEnabled, present) << name;
            EXPECT_GT(button->frame.x, 200) << name << " sits at the trailing edge";
            // Disabled buttons are tapped as well, and the comparison of `ran` below shows that
            // such a tap runs nothing.
            button->tap();
        }
        if (c.back) host.find(ui::Query::byIdentifier("back"))->tap();
        // Built in the order of the taps: copy, apply, then back. For the case with copy alone it
        // is just "copy".
        std::vector<std::string> expected;
        if (c.copy) expected.push_back("copy");
        if (c.apply) expected.push_back("apply");
        if (c.back) expected.push_back("back");
        EXPECT_EQ(ran, expected);
        // One disabled button is enough for the dump to contain the half opacity; with all three
        // actions present it must not appear.
        EXPECT_EQ(host.dump().find("opacity(0.5)") != std::string::npos, !c.copy || !c.apply);
    }
}

}  // namespace
}  // namespace Scribora
