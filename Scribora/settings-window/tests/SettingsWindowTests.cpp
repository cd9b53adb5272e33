// The settings window as a user meets it: its first show on the virtual
// clock, later shows, the close button, toolbar clicks, and how it hides when
// the user goes elsewhere.

#include "Scribora/app-shell/tests/TestApplicationBundle.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "Scribora/web-editor/EditorAssistantState.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

namespace Scribora::testing {
namespace {

namespace appkit = platform::appkit;
namespace runtime = platform::runtime;
using std::chrono::milliseconds;

// Drives the shared SettingsController on a loop whose clock moves when a test advances it, and
// checks the window, its toolbar and the content view together. A first show prepares the window
// hidden and puts it on screen after 100 ms, so show leaves it waiting and showAndWait goes past
// the wait. Controller, application and editor assistant are shared by the process, which is why
// the fixture resets them around each test. The bundle environment is registered while globals are
// initialised, before the tests run, and googletest owns it from then on.
[[maybe_unused]] const auto* const kSettingsWindowBundle =
    ::testing::AddGlobalTestEnvironment(new TestApplicationBundle("scribora-settings-window"));

class SettingsWindowTest : public ::testing::Test {
protected:
    // The controller outlives each test, so without the reset a later test would find a window
    // already set up and its show would skip the first-time wait.
    SettingsWindowTest() {
        appkit::Application::shared().resetForTesting();
        appkit::Screen::setScreens(appkit::Screen::defaultScreens());
        controller.resetForTesting();
    }
    ~SettingsWindowTest() override {
        controller.resetForTesting();
        EditorAssistantController::shared().resetForTesting();
        // Tasks still waiting after the resets finish here, before the loop is destroyed.
        loop.runUntilIdle();
    }

    // Starts the show as a task on the main executor and runs what is ready without moving the
    // clock. After a first show it therefore returns with the window still hidden, while a later
    // show is complete.
    void show(SettingsTab tab) {
        (void)runtime::spawn(runtime::Executor::main(), [tab]() -> runtime::Task<void> {
            auto showing = SettingsController::shared().showSettings(tab);
            co_await showing;
        });
        loop.runUntilIdle();
    }
    // Moves the clock past the 100 ms of a first show. For a window that has been shown before,
    // the extra time does no harm.
    void showAndWait(SettingsTab tab) {
        show(tab);
        loop.advance(milliseconds(100));
        loop.runUntilIdle();
    }
    // Fetches the host from the window's present content view on each call, so tests look at what
    // the window holds now.
    platform::ui::ViewHost& content() {
        auto* hosting = dynamic_cast<appkit::HostingView*>(window().contentView());
        EXPECT_NE(hosting, nullptr);
        return hosting->host();
    }
    bool shows(const char* tabView) { return content().find(tabView).has_value(); }
    appkit::Window& window() { return controller.settingsWindow(); }
    std::optional<std::string> selectedItem() { return window().toolbar()->selectedItemIdentifier(); }

    runtime::TestLoop loop;
    SettingsController& controller = SettingsController::shared();
};

TEST_F(SettingsWindowTest, TheFirstShowSetsUpHiddenAndShowsCentredOnTheAskedTab) {
    // Every tab the view model takes, and whether the window was on screen then.
    std::vector<std::pair<SettingsTab, bool>> seen;
    // Visibility is sampled at the moment each tab is set, because checking it afterwards could
    // not tell whether the user saw the tab change.
    auto watching = controller.viewModel().selectedTab.publisher().sink(
        [&](SettingsTab tab) { seen.emplace_back(tab, controller.settingsWindow().isVisible()); });

    show(SettingsTab::apps);
    // Toolbar and content are already on the asked tab while the window is hidden, so it never
    // appears with another one.
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(selectedItem(), "apps");
    EXPECT_TRUE(shows("EnabledAppsSettingsView"));
    EXPECT_FALSE(shows("GeneralSettingsView"));

    // 99 ms leave it hidden and one more shows it, which pins the wait to exactly 100 ms.
    loop.advance(milliseconds(99));
    loop.runUntilIdle();
    EXPECT_FALSE(window().isVisible());
    loop.advance(milliseconds(1));
    loop.runUntilIdle();
    ASSERT_TRUE(window().isVisible());
    EXPECT_TRUE(window().isKeyWindow());
    EXPECT_TRUE(appkit::Application::shared().isActive());
    const auto visible = appkit::Screen::main()->visibleFrame;
    EXPECT_NEAR(window().frame().midX(), visible.midX(), 1);
    EXPECT_NEAR(window().frame().midY(), visible.midY(), 1);

    EXPECT_EQ(controller.viewModel().selectedTab.get(), SettingsTab::apps);
    for (const auto& [tab, onScreen] : seen) EXPECT_FALSE(onScreen) << rawValue(tab) << " was set while shown";

    EXPECT_EQ(window().title, "Scribora Settings");
    EXPECT_EQ(window().toolbar()->identifier(), "SettingsToolbar");
    EXPECT_EQ(window().contentView()->accessibility().identifier, "Preferences");
    // Titled and closable and nothing else: the mask is compared as a whole, so a resizable or
    // minimisable window would fail.
    EXPECT_EQ(window().styleMask().rawValue,
              (appkit::WindowStyleMask::titled | appkit::WindowStyleMask::closable).rawValue);
    std::vector<std::string> labels;
    for (const auto& item : window().toolbar()->items()) labels.push_back(item.itemIdentifier + "=" + item.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"general=General", "languages=Languages", "shortcuts=Shortcuts",
                                                "apps=Apps", "advanced=Advanced"}));
    // The paper colour lies behind the title bar's buttons and follows its size.
    auto* close = window().standardWindowButton(appkit::WindowButton::closeButton);
    // Fatal, since both pointers are followed below.
    ASSERT_TRUE(close && close->superview());
    // The first subview is the rearmost, so the backdrop cannot cover the buttons.
    const auto& backdrop = close->superview()->subviews().front();
    EXPECT_EQ(backdrop->accessibility().identifier, "SettingsTitleBarBackdrop");
    EXPECT_EQ(backdrop->frame(), close->superview()->bounds());
}

TEST_F(SettingsWindowTest, ACallerCancelledDuringTheWaitStillGetsTheWindowShown) {
    auto showing = runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
        auto shown = SettingsController::shared().showSettings(SettingsTab::languages);
        co_await shown;
    });
    loop.runUntilIdle();
    ASSERT_FALSE(window().isVisible());
    // Cancelling ends the wait early. The clock is not advanced after this, so the window can be
    // visible only because the show carries on to its end.
    showing.cancel();
    loop.runUntilIdle();
    EXPECT_TRUE(window().isVisible()) << "without waiting out the 100 ms";
    EXPECT_TRUE(window().isKeyWindow());
    EXPECT_EQ(selectedItem(), "languages");
}

TEST_F(SettingsWindowTest, ACallDuringTheWaitOrLaterSwitchesTheTabWithoutMovingTheWindow) {
    show(SettingsTab::apps);
    // The clock has not moved since the first call, so this one arrives during the wait and the
    // later tab wins.
    show(SettingsTab::languages);
    EXPECT_EQ(controller.viewModel().selectedTab.get(), SettingsTab::languages);
    loop.advance(milliseconds(100));
    loop.runUntilIdle();
    ASSERT_TRUE(window().isVisible());
    EXPECT_EQ(selectedItem(), "languages");
    EXPECT_TRUE(shows("LanguagesSettingsView"));

    // Moved away from the centre, so that centring the window again would show up in the
    // comparison below.
    window().setFrameOrigin({40, 60});
    const auto placed = window().frame();
    show(SettingsTab::advanced);
    // The height follows the tab; the top left corner stays where the user put it.
    EXPECT_EQ(window().frame().minX(), placed.minX());
    // Window coordinates start at the bottom left, so the top edge is maxY. When the height
    // changes with the tab, minY has to move to keep the top in place.
    EXPECT_EQ(window().frame().maxY(), placed.maxY());
    EXPECT_EQ(selectedItem(), "advanced");
    EXPECT_TRUE(shows("AdvancedSettingsView"));
    // Every request is listed in order, including apps, which was replaced before the window
    // appeared.
    EXPECT_EQ(controller.requestedTabs(),
              (std::vector{SettingsTab::apps, SettingsTab::languages, SettingsTab::advanced}));
}

TEST_F(SettingsWindowTest, TheCloseButtonHidesTheWindowAndTheNextShowBringsItBackWhereItWas) {
    showAndWait(SettingsTab::general);
    // The address is kept to show that closing hides the window and that the next show uses the
    // same object.
    auto* const shown = &window();
    window().setFrameOrigin({120, 80});
    const auto placed = window().frame();
    window().performClose();
    EXPECT_FALSE(window().isVisible());

    // The plain show is enough, because the 100 ms belong to the first show and no clock step is
    // needed here.
    show(SettingsTab::shortcuts);
    EXPECT_EQ(&window(), shown);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().frame().minX(), placed.minX());
    EXPECT_EQ(window().frame().maxY(), placed.maxY()) << "its top left corner where it was";
    EXPECT_TRUE(shows("ShortcutsSettingsView"));
}

TEST_F(SettingsWindowTest, ToolbarClicksSwitchTheContentAndTheSelectionTogether) {
    showAndWait(SettingsTab::general);
    // Languages comes twice on purpose: a click on the item already selected must leave both item
    // and tab selected.
    for (const auto tab : {SettingsTab::advanced, SettingsTab::languages, SettingsTab::languages}) {
        SCOPED_TRACE(rawValue(tab));
        const auto place = window().toolbarItemFrame(rawValue(tab));
        ASSERT_TRUE(place);
        // Clicks the middle of the item's frame, so the event takes the path of a real click
        // through the toolbar.
        EXPECT_TRUE(window().click({place->midX(), place->midY()}));
        EXPECT_EQ(selectedItem(), rawValue(tab));
        EXPECT_EQ(controller.viewModel().selectedTab.get(), tab);
    }
    EXPECT_TRUE(shows("LanguagesSettingsView"));
    EXPECT_FALSE(shows("AdvancedSettingsView"));
}

TEST_F(SettingsWindowTest, TheWindowIs650WideOnEveryTab) {
    for (const auto tab : kAllSettingsTabs) {
        showAndWait(tab);
        // Brings the content up to date for the new tab before the window is measured.
        content().update();
        EXPECT_EQ(window().frame().width, 650) << rawValue(tab);
    }
}

TEST_F(SettingsWindowTest, ItHidesWhenTheUserGoesToAnotherApplicationOrWindow) {
    // Each row leaves the settings window in its own way. The lambdas capture nothing, so they fit
    // a plain function pointer and get the other window as an argument.
    struct Case {
        const char* name;
        void (*leave)(appkit::Window& other);
        bool staysVisible;
    };
    for (const auto& c : {
             Case{"another application active", [](appkit::Window&) { appkit::Application::shared().deactivate(); }, false},
             Case{"another own window key", [](appkit::Window& other) { other.makeKeyAndOrderFront(); }, false},
         }) {
        SCOPED_TRACE(c.name);
        // A new window for each row, gone at the end of the pass, so one row's key window cannot
        // affect the next.
        appkit::Window other;
        showAndWait(SettingsTab::general);
        ASSERT_TRUE(window().isKeyWindow());
        c.leave(other);
        EXPECT_EQ(window().isVisible(), c.staysVisible);
        // Activating the application again must not undo the hiding; the window waits for the next
        // show.
        appkit::Application::shared().activate(true);
        EXPECT_FALSE(window().isVisible()) << "coming back does not show it by itself";
    }
    // No key window at all while the application stays active: it stays.
    showAndWait(SettingsTab::general);
    {
        // This window takes key status, which hides the settings window, and then goes out of
        // scope, leaving no key window. orderFront puts the settings window back on screen without
        // making it key.
        appkit::Window passing;
        passing.makeKeyAndOrderFront();
        window().orderFront();
    }
    ASSERT_EQ(appkit::Application::shared().keyWindow(), nullptr);
    // The callback is called by hand, in the state the line above has made sure of: application
    // active, no key window. The window has to stay, since the user has not gone anywhere else.
    controller.windowDidResignKey(window());
    EXPECT_TRUE(window().isVisible());
}

TEST_F(SettingsWindowTest, BecomingMainPutsAwayTheEditorAssistant) {
    auto& assistant = EditorAssistantController::shared();
    MXCore::TextError selected;
    selected.id = "selected-mistake";
    // A selected proposal and a visible floating window are set up first, so there is something to
    // put away when the settings window becomes main.
    assistant.assistantState().selectedProposal = selected;
    assistant.floatingWindow().orderFront();
    showAndWait(SettingsTab::general);
    EXPECT_TRUE(window().isMainWindow());
    EXPECT_FALSE(assistant.floatingWindow().isVisible());
    // The selection is cleared along with the window, so the assistant would not come back with
    // the old mistake selected.
    EXPECT_FALSE(assistant.assistantState().selectedProposal.get());
}

}  // namespace
}  // namespace Scribora::testing
