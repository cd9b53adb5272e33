/*
 * Shows the mode buttons in a view host and checks how they split between the row and the overflow
 * menu, which one is marked active and what a pick changes. The host's closure builds the view
 * from the scripted controller; tests change the controller and update the host, then read
 * identifiers back. A pick has to reach three places: the controller's filter, the stored setting
 * and the callback, which here records into picked.
 */
#include "Scribora/proposal-cards/ParaphrasingFilterView.hpp"
#include "Scribora/proposal-cards/tests/ScriptedParaphrasingController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Scribora {
namespace {

using platform::ui::Element;
using platform::ui::ViewHost;
using testing::ScriptedParaphrasingController;

class ParaphrasingFilterViewTest : public ::testing::Test {
protected:
    ParaphrasingFilterViewTest()
        : host([this] {
              return ParaphrasingFilterView{controller, nullptr, [this](const ParaphrasingMode& m) { picked.push_back(m.id); }}
                  .body();
          }) {}

    // Offers the first modes of the catalogue; count may not pass its size, which is 9.
    void offer(std::size_t count) {
        std::vector<ParaphrasingMode> modes(ParaphrasingMode::allModes().begin(),
                                            ParaphrasingMode::allModes().begin() + count);
        controller.availableModes() = modes;
        host.update();
    }
    // Identifiers in the order of the host's elements, with a star for the active one:
    // "ModeSelectorButton-general" loses its 19 character prefix and reads "general*" while
    // active.
    std::vector<std::string> ids(bool inMenu) {
        std::vector<std::string> found;
        for (const auto& e : host.elements())
            if (e.identifier.rfind("ModeSelectorButton-", 0) == 0 && e.inMenu == inMenu)
                found.push_back(e.identifier.substr(19) + (e.value == "active" ? "*" : ""));
        return found;
    }
    std::vector<std::string> catalogue(std::size_t from, std::size_t to) {
        std::vector<std::string> found;
        for (std::size_t i = from; i < to; ++i) found.push_back(ParaphrasingMode::allModes()[i].id);
        return found;
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    ScriptedParaphrasingController controller;
    std::vector<std::string> picked;
    // Declared last, since its closure reads the controller and picked: they are built before it
    // and destroyed after it.
    ViewHost host;
};

TEST_F(ParaphrasingFilterViewTest, ThreeButtonsAndTheRestInTheOverflowMenu) {
    // "all" is not in the catalogue, so no button is active and the identifiers compare without a
    // star.
    controller.filterByMode() = ScriptedParaphrasingController::mode("all");
    struct Case {
        std::size_t modes;
        std::size_t buttons;
        bool menu;
    };
    // Four modes already need the menu, for the one at index 3.
    for (const Case& c : {Case{0, 0, false}, Case{3, 3, false}, Case{4, 3, true}, Case{9, 3, true}}) {
        SCOPED_TRACE(c.modes);
        offer(c.modes);
        EXPECT_EQ(ids(false), catalogue(0, c.buttons));
        EXPECT_EQ(ids(true), catalogue(c.buttons, c.modes));
        EXPECT_EQ(host.find("ParaphrasingFilterOverflow").has_value(), c.menu);
    }
    EXPECT_THAT(host.dump(), ::testing::HasSubstr("menuStyle(borderlessButton)"));
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".frame(width: 40)"));
}

TEST_F(ParaphrasingFilterViewTest, OnlyTheFilterModeIsMarkedActive) {
    const auto& second = ParaphrasingMode::allModes()[1];
    controller.filterByMode() = second;
    offer(9);
    auto row = ids(false);
    EXPECT_EQ(row[1], second.id + "*");
    const auto& fifth = ParaphrasingMode::allModes()[4];
    controller.filterByMode() = fifth;
    host.update();
    // Index 4 in the catalogue is index 1 in the menu, after the three buttons.
    EXPECT_EQ(ids(true)[1], fifth.id + "*");
    controller.filterByMode() = ScriptedParaphrasingController::mode("all");
    host.update();
    for (const auto& id : ids(false)) EXPECT_EQ(id.find('*'), std::string::npos);
}

TEST_F(ParaphrasingFilterViewTest, APickSetsTheFilterRemembersItAndTellsTheCard) {
    offer(9);
    const auto& first = ParaphrasingMode::allModes()[0];
    controller.filterByMode() = first;
    int announcements = 0;
    // The first value is the current one, sent on subscribing; dropping it leaves only writes to
    // count.
    auto counting = controller.filterByMode().publisher().dropFirst().sink([&](auto) { ++announcements; });
    host.find("ModeSelectorButton-" + first.id)->tap();
    EXPECT_EQ(announcements, 1) << "the active mode is written again";
    EXPECT_EQ(picked, std::vector<std::string>{first.id});
    EXPECT_EQ(SettingsStore::shared().defaults().string(SettingsKey::lastSelectedParaphrasingMode), first.id);

    // The sixth mode picked from the menu becomes the third button.
    const auto sixth = ParaphrasingMode::allModes()[5].id;
    const auto third = ParaphrasingMode::allModes()[2].id;
    const auto items = host.findAll(platform::ui::Query::byIdentifier("ModeSelectorButton-" + sixth));
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(host.activate(items[0]));
    host.update();
    EXPECT_EQ(controller.filterByMode()->id, sixth);
    // The picked mode takes the third place for itself and pushes the former third to the head of
    // the menu, so the active mode stays in view.
    EXPECT_EQ(ids(false)[2], sixth + "*");
    EXPECT_EQ(ids(true)[0], third);
    EXPECT_EQ(SettingsStore::shared().defaults().string(SettingsKey::lastSelectedParaphrasingMode), sixth);
}

}  // namespace
}  // namespace Scribora
