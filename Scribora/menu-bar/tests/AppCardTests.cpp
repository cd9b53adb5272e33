/*
 * Exercises the application card of the menu bar popover, both through a hosted view and by direct
 * calls, against the shared objects for settings, checking, focus and the sidebar. A test puts its
 * state into these objects, builds a card, taps or queries it, and reads back stored lists, sent
 * events and log lines. Work the card defers runs only when the test drives the loop, so
 * expectations before runUntilIdle see the immediate effects and those after it the deferred ones.
 * The shared objects outlive a test, so the fixture sets them up on construction and clears
 * several on destruction.
 */
#include "Scribora/account/AccountController.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarCards.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/ui/Host.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <fstream>

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace app_card_tests {

using namespace std::chrono_literals;
namespace ui = platform::ui;
using V = SupportedLanguageVariant;
using ::testing::ElementsAre;

constexpr const char* kTextEdit = "com.apple.TextEdit";

class AppCardTest : public MenuBarTest {
protected:
    AppCardTest() {
        EditorAssistantController::shared().resetForTesting();
        // The account's first status update would publish the stored, signed-out
        // user over the sign-in below.
        AccountController::shared();
        // Drains that first update before the sign-in, so that the line after this one is the last
        // write to isLoggedIn.
        loop.runUntilIdle();
        AccountController::shared().isLoggedIn.set(true);
        SettingsStore::shared().setServerType("cloud");
        // The shared checker may still hold a language from elsewhere. With none set,
        // getSelectedLanguage goes on to the mother tongue, which the fallback test relies on.
        Checker::shared().language = std::nullopt;
        Checker::shared().isLanguageForced = false;
        // Gives every test a focused field with an instance identifier. Tests for the case without
        // one call focusOn again with nullopt.
        focusOn(kTextEdit, "field-1");
    }
    // Undoes the sign-in, the focus and the language, since these live in shared objects that the
    // next test would otherwise start from.
    ~AppCardTest() override {
        EditorAssistantController::shared().resetForTesting();
        AccountController::shared().isLoggedIn.set(false);
        AXMonitor::shared().focus = std::nullopt;
        Checker::shared().language = std::nullopt;
    }

    // Publishes a focus record that names an application and perhaps a field, but holds no
    // element. A check started on it ends in the log line that checksStarted counts, so tests can
    // count checks without a real text field.
    static void focusOn(const std::string& bundleID, std::optional<std::string> textField) {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        focus.textFieldIdentifier = std::move(textField);
        focus.supportsChecking = true;
        AXMonitor::shared().focus = focus;
    }

    // Builds a new card from the list objects the fixture holds at the time of the call. Replacing
    // enabledApps or blockedApps therefore affects cards built later, not one already built.
    MBAppCardView card(const std::string& bundleID = kTextEdit) {
        return MBAppCardView{appLogger("MBAppCardView"), AXMonitor::shared(), Checker::shared(), enabledApps,
                             blockedApps, CheckerTasks::shared(), AppInfo(bundleID), [this] { ++closes; }};
    }

    // The host calls card again at each build, so a rebuild picks up replaced list objects. The
    // lambda captures the fixture, which must outlive the host.
    std::unique_ptr<ui::ViewHost> host(const std::string& bundleID = kTextEdit) {
        return std::make_unique<ui::ViewHost>([this, bundleID] { return ui::View(card(bundleID)); },
                                              ui::Size{356, 300});
    }

    // The switch is looked up in the hosted view by its label, so tests take the label from the
    // card itself instead of repeating the text.
    std::string switchLabel(const std::string& bundleID = kTextEdit) { return card(bundleID).switchLabel(); }

    // A check of the focused text started: the focus has no element to read.
    std::size_t checksStarted() const { return logLines("no text field identifier for focus element"); }

    // Tests that write the lists to the store make new objects afterwards, so that the card works
    // with lists created after the write.
    std::shared_ptr<EnabledApps> enabledApps = std::make_shared<EnabledApps>();
    std::shared_ptr<BlockedApps> blockedApps = std::make_shared<BlockedApps>();
    // Counts calls of the close callback that card passes in. The sidebar test uses it to see that
    // the popover was asked to close.
    int closes = 0;
};

// Blocking TextEdit turns the switch off and removes the picker but leaves the sidebar row. An
// absent server type and "self-hosted" give the same rows as "cloud".
TEST_F(AppCardTest, SwitchPickerAndSidebarFollowTheListsAndTheServerType) {
    // The Finder rows of the table expect no picker even when unblocked, which rests on this
    // exclusion. If the set changes, the test stops here instead of failing on a row.
    ASSERT_TRUE(AppInfo::excludedBundleIDs().contains("com.apple.finder"));
    struct Case {
        const char* bundleID;
        bool blocked;
        std::optional<std::string> serverType;
        bool switchOn, picker, sidebar;
    };
    for (const Case& c : std::vector<Case>{
             {kTextEdit, false, "cloud", true, true, true},
             {kTextEdit, true, "cloud", false, false, true},
             {"com.apple.finder", false, "local", true, false, false},
             {"com.apple.finder", true, "other", false, false, false},
             {kTextEdit, false, std::nullopt, true, true, true},
             {kTextEdit, false, "self-hosted", true, true, true},
         }) {
        SCOPED_TRACE(std::string(c.bundleID) + " " + c.serverType.value_or("absent"));
        auto& store = SettingsStore::shared();
        store.setBlockedApps(c.blocked ? std::vector<std::string>{c.bundleID} : std::vector<std::string>{});
        // The constructor already stored "cloud", so the absent case has to remove the key and
        // cannot just skip the write.
        if (c.serverType) store.setServerType(*c.serverType);
        else store.defaults().removeObject(SettingsKey::serverType);
        // Has to come after setBlockedApps and before host, so that the first build already shows
        // this row's list.
        blockedApps = std::make_shared<BlockedApps>();
        auto shown = host(c.bundleID);
        const auto toggle = shown->find(switchLabel(c.bundleID));
        ASSERT_TRUE(toggle);
        EXPECT_EQ(toggle->value, c.switchOn ? "1" : "0");
        EXPECT_EQ(shown->find("LanguagePickerMenu").has_value(), c.picker);
        EXPECT_EQ(shown->find("ShowSidebarButton").has_value(), c.sidebar);
        // One divider under the header, one before each optional row.
        EXPECT_EQ(dividerCount(*shown), 1u + c.picker + c.sidebar);
    }
}

// In replacement text for a regular expression, "$1" and "\0" can stand for matched groups. The
// second case proves that the name is inserted as plain characters.
TEST_F(AppCardTest, TheApplicationsNameGoesIntoTheSwitchLabelLiterally) {
    EXPECT_EQ(switchLabel(), "Check texts in TextEdit");
    // A name the catalogue does not know is the bundle identifier, "$" and "\" included.
    EXPECT_EQ(switchLabel("com.example.$1\\0"), "Check texts in com.example.$1\\0");
}

TEST_F(AppCardTest, ARunningApplicationThatIsNotInstalledShowsTheNameAndIconItsFixtureGives) {
    test_support::TemporaryDirectory folder("app-card");
    // A red icon, drawn by the view layer.
    ui::ViewHost red([] { return ui::View(ui::Color::rgb(1, 0, 0)); }, {32, 32});
    // The image has to exist before loadFixture reads the JSON, which names it by its file name.
    ASSERT_TRUE(red.writePNG((folder.path() / "letters.png").string()));
    std::ofstream(folder.path() / "letters.json")
        << R"({"bundleIdentifier": "com.example.Letters", "name": "Letters", "icon": "letters.png"})";
    platform::desktop::loadFixture(simulated, folder.path() / "letters.json");

    focusOn("com.example.Letters", "field-1");
    auto shown = host("com.example.Letters");
    shown->update();
    EXPECT_TRUE(shown->findText("Letters")) << shown->dump();
    EXPECT_EQ(switchLabel("com.example.Letters"), "Check texts in Letters");
    const auto icon = shown->find("MBAppCardHeaderIcon");
    ASSERT_TRUE(icon);
    // Samples the middle of the icon in the rendered card. The bounds below accept any clearly red
    // pixel rather than exact values, which leaves room for scaling and colour conversion.
    const auto pixel = shown->render().at(static_cast<int>(icon->frame.midX()), static_cast<int>(icon->frame.midY()));
    EXPECT_GT(pixel.r, 200);
    EXPECT_LT(pixel.g, 60);
}

TEST_F(AppCardTest, SwitchingOffReportsWritesBothListsAndDisablesAtOnce) {
    auto shown = host();
    // Puts the application on the enabled list first, so that its absence at the end shows a
    // removal and not a list that never held it.
    SettingsStore::shared().setAppEnabled(kTextEdit, true);
    enabledApps = std::make_shared<EnabledApps>();
    // Starts from a finished check, so that the disabled status expected after the tap can only
    // come from the tap.
    Checker::shared().status = CheckerStatus::done();
    ASSERT_TRUE(shown->find(switchLabel())->tap());

    // Checked before the loop runs: the tap itself must change the status and clear the proposals,
    // not a task it queues.
    EXPECT_EQ(Checker::shared().status.get(), CheckerStatus::appDisabled());
    EXPECT_TRUE(Checker::shared().correctionProposals.get().empty());
    const auto sent = eventsNamed("toggled_app");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].context, TrackerEventContext::menu_bar_popover);
    EXPECT_EQ(sent[0].appID, kTextEdit);
    EXPECT_EQ(sent[0].properties, (Tracker::Properties{{"value", false}}));
    const auto& store = SettingsStore::shared();
    EXPECT_THAT(store.blockedApps().value_or(std::vector<std::string>{}), ElementsAre(kTextEdit));
    EXPECT_THAT(store.enabledApps().value_or(std::vector<std::string>{}), ::testing::Not(::testing::Contains(kTextEdit)));
    // A check would be started by deferred work, so a count of zero means something only after the
    // loop has run dry.
    loop.runUntilIdle();
    EXPECT_EQ(checksStarted(), 0u);
    // The picker goes with the block.
    shown->invalidate();
    EXPECT_FALSE(shown->find("LanguagePickerMenu"));
    EXPECT_EQ(shown->find(switchLabel())->value, "0");
}

TEST_F(AppCardTest, SwitchingOnReportsUnblocksAndStartsACheck) {
    // Written before the list object and the host are made, so the card starts with its switch off
    // and the tap turns it on.
    SettingsStore::shared().setBlockedApps(std::vector<std::string>{kTextEdit});
    blockedApps = std::make_shared<BlockedApps>();
    auto shown = host();
    ASSERT_TRUE(shown->find(switchLabel())->tap());

    EXPECT_EQ(eventsNamed("toggled_app").at(0).properties, (Tracker::Properties{{"value", true}}));
    EXPECT_THAT(SettingsStore::shared().blockedApps().value_or(std::vector<std::string>{}), ::testing::IsEmpty());
    EXPECT_THAT(SettingsStore::shared().enabledApps().value_or(std::vector<std::string>{}), ::testing::Contains(kTextEdit));
    loop.runUntilIdle();
    // Exactly one check, although the tap changes both the blocked and the enabled list.
    EXPECT_EQ(checksStarted(), 1u);
    shown->invalidate();
    EXPECT_TRUE(shown->find("LanguagePickerMenu"));
}

TEST_F(AppCardTest, SelectedLanguageFallsBackToTheMotherTonguesVariantThenToAmericanEnglish) {
    struct Case {
        std::optional<V> checker;
        std::optional<std::string> motherTongue;
        V shown;
        bool logged;
    };
    // The checker's own language wins, so "fr" is shown over a German mother tongue. Without it
    // "de" resolves to de_de, while "fr" finds no variant and ends at en_us with a log line, just
    // as an absent mother tongue does.
    for (const Case& c : std::vector<Case>{
             {V::fr, "de", V::fr, false},
             {std::nullopt, "de", V::de_de, false},
             {std::nullopt, "fr", V::en_us, true},
             {std::nullopt, std::nullopt, V::en_us, true},
         }) {
        SCOPED_TRACE(c.motherTongue.value_or("absent"));
        Checker::shared().language = c.checker;
        auto defaults = SettingsStore::shared().defaults();
        if (c.motherTongue) defaults.set(SettingsKey::motherTongue, platform::foundation::PropertyValue(*c.motherTongue));
        else defaults.removeObject(SettingsKey::motherTongue);
        // The log grows over all rows, so each row compares with its own starting count. The last
        // two rows add one line each and the first two add none.
        const std::size_t before = logLines("getSelectedLanguage > 🏁 > no language found > fallback to EN_US");
        EXPECT_EQ(card().getSelectedLanguage(), c.shown);
        EXPECT_EQ(logLines("getSelectedLanguage > 🏁 > no language found > fallback to EN_US") - before, c.logged ? 1u : 0u);
    }
}

TEST_F(AppCardTest, ChoosingALanguageShowsItAtOnceChangesTheEngineFieldAndRechecksOnlyWhenEnabled) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "enabled");
        SettingsStore::shared().setBlockedApps(blocked ? std::vector<std::string>{kTextEdit} : std::vector<std::string>{});
        // Both rounds write to the same log, so the counts are taken anew in each round and only
        // the differences are compared.
        const std::size_t checksBefore = checksStarted();
        const std::size_t engineBefore = logLines("> no textfield with instance ID");
        Checker::shared().language = V::en_gb;
        // No text field is registered under "field-1", so the engine's line about a missing
        // instance is the sign that the change reached it.
        card().changeLanguage(V::de_ch, "field-1");

        EXPECT_EQ(Checker::shared().language.get(), V::de_ch);
        EXPECT_EQ(logLines("> no textfield with instance ID"), engineBefore);  // not yet on the engine
        loop.runUntilIdle();
        EXPECT_EQ(logLines("> no textfield with instance ID"), engineBefore + 1);
        // Blocking stops only the new check. The language and the engine call are the same in both
        // rounds.
        EXPECT_EQ(checksStarted() - checksBefore, blocked ? 0u : 1u);
    }
}

TEST_F(AppCardTest, APickerChoiceWithoutAnInstanceOnlyLogs) {
    focusOn(kTextEdit, std::nullopt);
    Checker::shared().language = V::en_gb;
    auto shown = host();
    // The menu entry is found by its variant code. Activating it takes the path of a user's
    // choice, with the instance read from the focus, which has none here.
    ASSERT_TRUE(shown->activate(*shown->find(std::string(V(V::de_de).variantCode()))));
    loop.runUntilIdle();
    EXPECT_EQ(Checker::shared().language.get(), V::en_gb);
    // The function, the language and the instance are written as private values.
    EXPECT_EQ(logLines("🏁 <private> to <private> on TextField instance <private>"), 1u);
    EXPECT_EQ(logLines("🏁 <private> > no instance ID found"), 1u);
    EXPECT_EQ(logLines("no textfield with instance ID"), 0u);
    EXPECT_EQ(checksStarted(), 0u);

    AXMonitor::shared().focus = std::nullopt;
    // The same outcome with no focus at all. The log is cumulative, so the expected 2 is one line
    // from the picker and one from this call.
    card().changeLanguage(V::fr, std::nullopt);
    EXPECT_EQ(logLines("no instance ID found"), 2u);
}

TEST_F(AppCardTest, SidebarOpensHalfASecondAfterThePopoverClosed) {
    auto shown = host();
    ASSERT_TRUE(shown->find("ShowSidebarButton")->tap());
    loop.runUntilIdle();
    EXPECT_EQ(closes, 1);
    const auto& sidebar = EditorAssistantController::shared().floatingWindow();
    EXPECT_FALSE(sidebar.isVisible());
    // Together with the next step this pins the delay to exactly 500 ms: still hidden at 499,
    // visible at 500.
    loop.advance(499ms);
    EXPECT_FALSE(sidebar.isVisible());
    loop.advance(1ms);
    EXPECT_TRUE(sidebar.isVisible());
    ASSERT_EQ(eventsNamed("sidebar_interaction").size(), 1u);
    EXPECT_EQ(eventsNamed("sidebar_interaction")[0].properties->at("actionSource"), "clicked-menu-bar");
    EXPECT_TRUE(eventsNamed("toggled_app").empty());
}

}  // namespace app_card_tests
}  // namespace Scribora::testing
