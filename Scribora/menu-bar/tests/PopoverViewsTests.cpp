/*
 * Hosts single pieces of the popover, such as the application header, a switch row, the language
 * picker and the header menu, without opening the popover itself. The tests build a view in a
 * ViewHost, find elements by identifier or text, activate them and read the effect back from a
 * binding, a shared controller or the recorded events. Drawing details are checked in the host's
 * text dump, which dumpLine() cuts down to one element. Changes in shared controllers reach a host
 * through the simulated loop, while a host that depends on a test's own locals is rebuilt with
 * invalidate().
 */
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/menu-bar/LanguagePickerView.hpp"
#include "Scribora/menu-bar/MenuBarPopoverHeaderView.hpp"
#include "Scribora/menu-bar/PopoverRows.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;
using V = SupportedLanguageVariant;

class PopoverViewsTest : public MenuBarTest {
protected:
    PopoverViewsTest() {
        UpdateController::shared().resetForTesting();
        SettingsController::shared().resetForTesting();
        OnboardingController::shared().resetForTesting();
    }
    // The delegate is set on the class, not on one view, and may hold a closure over a test's
    // local variables. Clearing it here keeps a later test's quit item from calling into a vector
    // that is gone.
    ~PopoverViewsTest() override { MenuBarPopoverHeaderView::setAppDelegate(nullptr); }

    // Lists the menu's entries in element order: "-" for a divider, and for toggles and buttons
    // the identifier, or the text where there is none. Elements of other kinds are passed over.
    static std::vector<std::string> menuItems(ui::ViewHost& host) {
        std::vector<std::string> items;
        for (const auto& element : host.elements()) {
            if (!element.inMenu) continue;
            if (element.kind == ui::ViewKind::divider) items.push_back("-");
            else if (element.kind == ui::ViewKind::toggle || element.kind == ui::ViewKind::button)
                items.push_back(element.identifier.empty() ? element.text : element.identifier);
        }
        return items;
    }

    // The dump's line of the element with `identifier`.
    static std::string dumpLine(ui::ViewHost& host, const std::string& identifier) {
        const std::string dump = host.dump();
        const auto at = dump.find(".id(\"" + identifier + "\")");
        if (at == std::string::npos) return {};
        // Holds at both ends of the dump too: with no newline before the match, npos + 1 wraps to
        // 0, and with none after it the huge count is cut by substr at the end of the text.
        const auto start = dump.rfind('\n', at) + 1;
        return dump.substr(start, dump.find('\n', at) - start);
    }
};

TEST_F(PopoverViewsTest, AppHeaderMarksEveryApplicationOutsideTheFullSupportListAsBeta) {
    // Pins the list's length, so adding or removing a fully supported application fails here until
    // the number is changed too.
    EXPECT_EQ(fullSupportBundleIDs().size(), 22u);
    for (const auto& [bundleID, beta] : std::vector<std::pair<std::string, bool>>{
             {"com.apple.TextEdit", false}, {"md.obsidian", false}, {"com.google.Chrome", true}, {"org.example", true}}) {
        SCOPED_TRACE(bundleID);
        ui::ViewHost host([&] { return ui::View(MBAppCardHeaderView{AppInfo(bundleID)}); }, {356, 50});
        EXPECT_EQ(host.findText("BETA").has_value(), beta);
        EXPECT_TRUE(host.findText(beta ? "Beta support" : "Fully supported"));
        // Without an installed icon the frame still holds its 40 points.
        EXPECT_EQ(host.find("MBAppCardHeaderIcon")->frame.width, 40);
    }
}

TEST_F(PopoverViewsTest, SwitchRowInfoPopoverOpensAndItsDismissalWritesBack) {
    bool on = false;
    ui::Binding<bool> isOn([&] { return on; }, [&](bool value) { on = value; });
    ui::ViewHost plain([&] { return ui::View(MBSwitchRowView{"icon_sparkle", "AI cursor", std::nullopt, true, isOn}); },
                       {356, 20});
    EXPECT_FALSE(plain.find("MBSwitchRowInfo"));
    EXPECT_TRUE(plain.findText("BETA"));
    ASSERT_TRUE(plain.find("AI cursor")->tap());
    EXPECT_TRUE(on);

    // The description is what brings the info button: the first row passes std::nullopt and has
    // none. Dismissal has to write back to the state that opened the popover, or it would stay up.
    ui::ViewHost host([&] { return ui::View(MBSwitchRowView{"icon_sparkle", "Picky", "Stricter rules", false, isOn}); },
                      {356, 20});
    EXPECT_FALSE(host.find("Popover"));
    ASSERT_TRUE(host.find("MBSwitchRowInfo")->tap());
    ASSERT_TRUE(host.find("Popover"));
    EXPECT_TRUE(host.findText("Stricter rules"));
    ASSERT_TRUE(host.activate(*host.find("PopoverDismiss")));
    EXPECT_FALSE(host.find("Popover"));
}

TEST_F(PopoverViewsTest, GrantPermissionButtonOpensTheOnboardingEachTime) {
    ui::ViewHost host([] { return ui::View(MBGrantAXPermissionsRowView{OnboardingController::shared()}); }, {356, 200});
    host.find("MBGrantAXPermissionsButton")->tap();
    host.find("MBGrantAXPermissionsButton")->tap();
    const auto& window = OnboardingController::shared().onboardingWindow;
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title, "Onboarding");
    const auto sent = eventsNamed("clicked_grant_permission");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].context, TrackerEventContext::menu_bar_hint);
}

TEST_F(PopoverViewsTest, LanguagePickerListsPreferredVariantsThenTheGroupsAndForcesEveryChoice) {
    auto& store = SettingsStore::shared();
    // Hindi is a language of the user's but no checking language.
    store.defaults().set("preferredLanguages", platform::foundation::PropertyValue(std::string("en,hi,fr")));
    // The expected top of the menu comes from these two settings: "en" resolves to en-GB through
    // the English variant, "hi" is left out and "fr" stays, which gives en-GB, fr and a divider.
    store.defaults().set("languageVariantEnglish", platform::foundation::PropertyValue(std::string("en-GB")));
    V selected = V::en_gb;
    bool forced = false;
    std::vector<std::string> writes;
    // The log keeps the order of writes across both bindings, so the checks below can demand that
    // the language is written before the forced flag.
    ui::Binding<V> language([&] { return selected; }, [&](V value) {
        selected = value;
        writes.push_back("language " + std::string(value.variantCode()));
    });
    ui::Binding<bool> isForced([&] { return forced; }, [&](bool value) {
        forced = value;
        writes.push_back(value ? "forced" : "detected");
    });
    ui::ViewHost host([&] { return ui::View(LanguagePickerView{appLogger("LanguagePickerView"), language, isForced, true}); },
                      {356, 24});
    const auto items = menuItems(host);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 3),
              (std::vector<std::string>{std::string(V(V::en_gb).variantCode()), std::string(V(V::fr).variantCode()), "-"}));
    EXPECT_EQ(items.size(), 2 + 5 + 10u);  // the two preferred, five dividers, ten grouped variants

    // Both en_gb items carry the check mark; the hint shows until a choice.
    const std::string dump = host.dump();
    std::size_t checked = 0;
    // Takes each checked toggle and compares the 11 characters from the next .id( with
    // .id("en-GB", which has exactly that length. The variant is listed among the preferred ones
    // and again in its group, hence two matches.
    for (auto at = dump.find("Toggle on"); at != std::string::npos; at = dump.find("Toggle on", at + 1)) {
        checked += dump.compare(dump.find(".id(", at), 11, ".id(\"en-GB\"") == 0;
    }
    EXPECT_EQ(checked, 2u) << dump;
    EXPECT_TRUE(host.find("LanguagePickerAutoDetected"));

    // The identifier occurs twice; index 0 is the preferred entry at the top. It is the selected
    // one already, and choosing it still writes both values.
    ASSERT_TRUE(host.activate(host.findAll(ui::Query::byIdentifier(std::string(V(V::en_gb).variantCode())))[0]));
    EXPECT_EQ(writes, (std::vector<std::string>{"language " + std::string(V(V::en_gb).variantCode()), "forced"}));
    // `selected` and `forced` are plain locals that announce no change, so the host is told to
    // rebuild before the hint is looked for.
    host.invalidate();
    EXPECT_FALSE(host.find("LanguagePickerAutoDetected"));
    ASSERT_TRUE(host.activate(*host.find(std::string(V(V::de_ch).variantCode()))));
    EXPECT_EQ(selected, V(V::de_ch));

    // Every item, the checked one included, chooses its variant and forces it.
    for (const auto& element : host.elements()) {
        if (!element.inMenu || element.kind != ui::ViewKind::toggle) continue;
        SCOPED_TRACE(element.identifier);
        writes.clear();
        ASSERT_TRUE(host.activate(element));
        EXPECT_EQ(writes, (std::vector<std::string>{"language " + element.identifier, "forced"}));
    }

    // A borderless menu at the large size; from system 16.0 on its own label
    // is the row, drawn without the menu's arrow.
    EXPECT_THAT(dumpLine(host, "LanguagePickerMenu"),
                ::testing::HasSubstr("Menu (borderlessButton, indicator automatic, large)"));
    {
        // The pretended system version lasts only for this block. The host was built before it, so
        // invalidate() is needed for the menu to be drawn again under the new version.
        platform::foundation::ProcessEnvironment::Override system16({.operatingSystemVersion = {{16, 0, 0}}});
        host.invalidate();
        EXPECT_THAT(dumpLine(host, "LanguagePickerMenu"),
                    ::testing::HasSubstr("Menu (borderlessButton, indicator hidden, large)"));
    }

    // The flag alone without labels.
    ui::ViewHost flag([&] { return LanguagePickerView{appLogger("LanguagePickerView"), language, isForced, false}.label(); });
    EXPECT_EQ(flag.fittingSize().width, 20);
}

TEST_F(PopoverViewsTest, HeaderSpinnerFollowsTheUpdateCheckAndTheMenuActs) {
    ui::ViewHost host([] { return ui::View(MenuBarPopoverHeaderView{}); }, {356, 32});
    // Dereferences without a check because the spinner stays in the tree when idle: it is hidden
    // through zero opacity, not removed. Each call looks it up again to get its current state.
    const auto spinner = [&] { return *host.find("MenuBarPopoverUpdateSpinner"); };
    const auto spinnerLine = [&] { return dumpLine(host, "MenuBarPopoverUpdateSpinner"); };
    EXPECT_TRUE(spinner().isHidden);
    EXPECT_TRUE(spinner().isAccessibilityHidden);
    // While a check runs it shows and turns once every 1.5 s on the clock.
    UpdateController::shared().isCheckingForUpdates = true;
    loop.runUntilIdle();
    EXPECT_FALSE(spinner().isHidden);
    EXPECT_FALSE(spinner().isAccessibilityHidden);
    // 375 ms of a 1.5 s turn is 0.25. The later step adds 30.75 s for 31.125 s in all, which is 20
    // full turns and 0.75 of the next.
    loop.advance(375ms);
    EXPECT_THAT(spinnerLine(), ::testing::HasSubstr(
                                   ".rotation(360deg) .animation(linear(1.5s, repeatForever) at 0.25) .opacity(1)"));
    loop.advance(std::chrono::seconds(30) + 750ms);
    EXPECT_THAT(spinnerLine(), ::testing::HasSubstr(".animation(linear(1.5s, repeatForever) at 0.75)"));
    // When it ends the spinner goes, unturned, and stops turning.
    UpdateController::shared().isCheckingForUpdates = false;
    loop.runUntilIdle();
    EXPECT_TRUE(spinner().isHidden);
    EXPECT_TRUE(spinner().isAccessibilityHidden);
    EXPECT_THAT(spinnerLine(), ::testing::HasSubstr(".rotation(0deg) .animation(none) .opacity(0)"));
    // A repeatForever animation never ends by itself, so hiding the spinner would not be enough;
    // the animation has to be removed.
    EXPECT_TRUE(host.runningAnimations().empty());

    // Settings: the event goes out before the window is asked for.
    ASSERT_TRUE(host.activate(*host.find("MenuBarPopUpSettingsButton")));
    EXPECT_EQ(eventsNamed("opened_settings").size(), 1u);
    EXPECT_TRUE(SettingsController::shared().requestedTabs().empty());
    loop.runUntilIdle();
    EXPECT_EQ(SettingsController::shared().requestedTabs(), std::vector<SettingsTab>{SettingsTab::general});

    ASSERT_TRUE(host.activate(*host.findText("Check for updates")));
    EXPECT_TRUE(UpdateController::shared().isUserInitiatedUpdateCheck);
    EXPECT_EQ(eventsNamed("clicked_check_updates").size(), 1u);

    // Feedback: the event only when the workspace opened the form.
    platform::appkit::Workspace::shared().setOpenHandler([](const platform::foundation::URL&) { return false; });
    host.activate(*host.find("MenuBarPopUpFeedbackButton"));
    EXPECT_TRUE(eventsNamed("opened_feedback_form").empty());
    platform::appkit::Workspace::shared().setOpenHandler([](const platform::foundation::URL&) { return true; });
    host.activate(*host.find("MenuBarPopUpFeedbackButton"));
    EXPECT_EQ(eventsNamed("opened_feedback_form").size(), 1u);

    // Quit does nothing without a delegate, and asks the delegate once it has one.
    EXPECT_EQ(host.find("MenuBarPopUpQuitButton")->text, "Quit Scribora");
    // Without a delegate the activation only has to pass without effect. The header built further
    // down finds the delegate through the class, without being handed one.
    host.activate(*host.find("MenuBarPopUpQuitButton"));
    std::vector<TrackerEventContext> quits;
    MenuBarPopoverHeaderView::setAppDelegate([&](TrackerEventContext context) { quits.push_back(context); });
    ui::ViewHost withDelegate([] { return ui::View(MenuBarPopoverHeaderView{}); }, {356, 32});
    withDelegate.activate(*withDelegate.find("MenuBarPopUpQuitButton"));
    EXPECT_EQ(quits, std::vector<TrackerEventContext>{TrackerEventContext::menu_bar_popover});
}

TEST_F(PopoverViewsTest, HeaderDrawsTheGearBehindTheMenuBeforeSystemSixteen) {
    ui::ViewHost older([] { return ui::View(MenuBarPopoverHeaderView{}); }, {356, 32});
    // This lookup happens before the version override, and `older` is not invalidated afterwards,
    // so its dump can still stand for the earlier drawing. Both versions keep the automatic
    // indicator here, unlike the language picker's menu.
    const auto menuBefore = older.find("MenuBarPopUpDropdownButton");
    ASSERT_TRUE(menuBefore);
    platform::foundation::ProcessEnvironment::Override system16({.operatingSystemVersion = {{16, 0, 0}}});
    ui::ViewHost newer([] { return ui::View(MenuBarPopoverHeaderView{}); }, {356, 32});
    EXPECT_NE(older.dump(), newer.dump());
    for (auto* host : {&older, &newer}) {
        EXPECT_THAT(dumpLine(*host, "MenuBarPopUpDropdownButton"),
                    ::testing::HasSubstr("Menu (borderlessButton, indicator automatic, large)"));
    }
    // Hovering the menu shows the faint highlight.
    EXPECT_FALSE(newer.find("MenuBarPopoverMoreOptionsHighlight"));
    newer.find("MenuBarPopUpDropdownButton")->hover();
    EXPECT_TRUE(newer.find("MenuBarPopoverMoreOptionsHighlight"));
}

}  // namespace
}  // namespace Scribora::testing
