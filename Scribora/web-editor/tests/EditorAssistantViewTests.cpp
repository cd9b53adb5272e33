// The sidebar's root view: its tabs by system version, the tab buttons, the
// chat-storage agreement, the title bar's language picker and options menu.

#include "Scribora/web-editor/tests/EditorAssistantTest.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/menu-bar/StoredBoolSetting.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/web-editor/EditorAssistantTitleBar.hpp"
#include "Scribora/web-editor/EditorAssistantView.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

#include <sstream>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using V = SupportedLanguageVariant;

// Each test renders the sidebar's view in a simulated host, finds controls by their identifiers,
// and checks what a press leaves in the shared state, the settings, the log and the tracker. The
// host draws through a callback that reads the fixture's tab state and consent setting, so a
// change to either becomes visible at the next update. Settings, checker and controller are shared
// by the whole process. What a test changes there has to be put back, or the next test starts from
// it.
class EditorAssistantViewTest : public EditorAssistantTest {
protected:
    EditorAssistantViewTest() { SettingsController::shared().resetForTesting(); }
    // The host goes first because its callback captures this fixture. The checker's language is
    // cleared since the picker tests set it on the shared checker.
    ~EditorAssistantViewTest() override {
        host.reset();
        SettingsController::shared().resetForTesting();
        Checker::shared().language = std::nullopt;
    }
    // The callback builds a new view each time but hands it the same state and consent objects, so
    // a selected tab or a given consent survives redrawing. A second call replaces the host, which
    // is how one test can compare two system versions.
    void showSidebar() {
        host = std::make_unique<ui::ViewHost>(
            [this] { return EditorAssistantView{state, &controller, consent}.body(); }, ui::Size{320, 640});
        host->update();
    }
    // The buttons are sorted by their x position, so the result is the order seen on screen, left
    // to right, whatever order the element tree has. A view without a tab bar gives an empty list.
    std::vector<std::string> tabButtons() {
        std::vector<ui::Element> found;
        for (const auto& element : host->elements())
            if (element.identifier.rfind("EditorAssistantTab_", 0) == 0) found.push_back(element);
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.frame.x < b.frame.x; });
        std::vector<std::string> names;
        for (const auto& element : found) names.push_back(element.identifier);
        return names;
    }
    // The first update lets the lookup see state the test has just set, the second makes the
    // effect of the tap visible. A missing control fails the test, but the assertion returns only
    // from this helper, so the caller's next lines still run.
    void press(const std::string& identifier) {
        host->update();
        const auto control = host->find(identifier);
        ASSERT_TRUE(control) << identifier;
        control->tap();
        host->update();
    }
    // The opacity the tree dump gives the options menu's hover background.
    std::string hoverBackgroundOpacity() {
        // Three results can be told apart: the opacity text, an empty string when the background's
        // line has no opacity, and "(none)" when the dump has no such line.
        std::istringstream dump(host->dump());
        for (std::string line; std::getline(dump, line);) {
            if (line.find("EditorAssistantOptionsHover") == std::string::npos) continue;
            const auto at = line.find("opacity(");
            // The closing bracket is included: with "opacity(0)" starting at column 10 the bracket
            // is at 19, and 19 - 10 + 1 takes all ten characters.
            return at == std::string::npos ? "" : line.substr(at, line.find(')', at) - at + 1);
        }
        return "(none)";
    }
    // Joins each event's action and source with a space, as in "opened-gc clicked-tab", so one
    // comparison checks both values and their order. Every sidebar event must carry both
    // properties.
    std::vector<std::string> sidebarActions() const {
        std::vector<std::string> actions;
        for (const auto& event : events(TrackerEvent::sidebar_interaction))
            actions.push_back(event.properties->at("action").get<std::string>() + " " +
                              event.properties->at("actionSource").get<std::string>());
        return actions;
    }

    std::shared_ptr<EditorAssistantState> state = std::make_shared<EditorAssistantState>();
    // Starts as not agreed. The value is written through to the settings store under this key,
    // where the consent test reads it back.
    std::shared_ptr<StoredBoolSetting> consent =
        std::make_shared<StoredBoolSetting>("hasAgreedToChatHistoryStorage", false);
    std::unique_ptr<ui::ViewHost> host;
};

TEST_F(EditorAssistantViewTest, FromMacOS14TheChatTabComesFirstAndEarlierSystemsHaveTheWritingTabAlone) {
    {
        // The override lasts until the end of this block, so the sidebar has to be built inside
        // it. The one built afterwards sees the test environment's own system version.
        platform::foundation::ProcessEnvironment::Override system({.operatingSystemVersion = {{13, 6, 0}}});
        showSidebar();
        EXPECT_TRUE(tabButtons().empty());
        EXPECT_FALSE(host->find("AIChatStorageAgreementView"));
        // Which of the three appears depends on the checker. Any of them shows that the writing
        // content is there without a tab bar.
        EXPECT_TRUE(host->find("EditorAssistantStateNoText") || host->find("EditorAssistantStateAllGood") ||
                    host->find("EditorAssistantLoading"));
    }
    showSidebar();
    EXPECT_EQ(tabButtons(), (std::vector<std::string>{"EditorAssistantTab_aiChat", "EditorAssistantTab_writing"}));
}

TEST_F(EditorAssistantViewTest, EveryTabPressIsReportedAlsoForTheSelectedTab) {
    focusEditor();
    showSidebar();
    press("EditorAssistantTab_writing");
    press("EditorAssistantTab_aiChat");
    EXPECT_EQ(state->selectedTab.get(), EditorAssistantTab::aiChat);
    // The selection does not change here, yet a third event is expected below.
    press("EditorAssistantTab_aiChat");
    EXPECT_EQ(sidebarActions(),
              (std::vector<std::string>{"opened-gc clicked-tab", "opened-chat clicked-tab", "opened-chat clicked-tab"}));
    EXPECT_EQ(events(TrackerEvent::sidebar_interaction)[0].appID, kEditorApp);
}

TEST_F(EditorAssistantViewTest, AgreeingSwapsInTheChatAndQuittingClosesTheSidebarWithoutConsent) {
    // The panel has to be open first, or the quit button would have nothing to close.
    completed(loop, controller.open(EditorAssistantController::OpenSource::widget));
    state->selectedTab.set(EditorAssistantTab::aiChat);
    showSidebar();
    ASSERT_TRUE(host->find("AIChatStorageAgreementView"));
    EXPECT_FALSE(host->find("AIChatRepresentable"));
    const auto description = host->find("AIChatStorageAgreementDescription")->text;
    EXPECT_NE(description.find(AppConstants::privacyPolicyURL().absoluteString()), std::string::npos);

    // Quitting comes before agreeing, while consent is still missing. The test's host is separate
    // from the panel, so the agree button can still be pressed after the panel has closed.
    press("AIChatStorageAgreementQuit");
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(controller.isActive());
    EXPECT_FALSE(SettingsStore::shared().defaults().boolean("hasAgreedToChatHistoryStorage"));

    press("AIChatStorageAgreementAgree");
    EXPECT_FALSE(host->find("AIChatStorageAgreementView"));
    EXPECT_TRUE(host->find("AIChatRepresentable")) << "the chat takes the consent view's place";
    EXPECT_EQ(SettingsStore::shared().defaults().boolean("hasAgreedToChatHistoryStorage"), true);
    // The stored consent would otherwise carry over and hide the agreement from later tests.
    SettingsStore::shared().defaults().removeObject("hasAgreedToChatHistoryStorage");
}

TEST_F(EditorAssistantViewTest, ThePickerShowsTheCheckersLanguageElseTheMotherTonguesVariantElseEnglish) {
    struct Case {
        std::optional<V> checker;
        std::optional<SupportedLanguage> motherTongue;
        std::vector<std::string> variants;
        V shown;
        bool fallback;
    };
    // The first row has a mother tongue too, and the checker's French still wins. In the second,
    // German with the preferred variant "de-CH" gives Swiss German. With nothing set, American
    // English is shown and the fallback is logged.
    const Case cases[] = {
        {V::fr, SupportedLanguage::de, {"de-CH"}, V::fr, false},
        {std::nullopt, SupportedLanguage::de, {"de-CH"}, V::de_ch, false},
        {std::nullopt, std::nullopt, {}, V::en_us, true},
    };
    const EditorAssistantTitleBar bar{appLogger("EditorAssistantTitleBar")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.displayName());
        Checker::shared().language = c.checker;
        SettingsStore::shared().setMotherTongue(c.motherTongue);
        SettingsStore::shared().setPreferredLanguageVariants(c.variants);
        // Only a message added after this point counts, so a line logged earlier cannot pass for
        // this row's fallback.
        const auto before = logs.messages().size();
        EXPECT_EQ(bar.selectedLanguage(), c.shown);
        const bool logged = logs.messages().size() > before &&
                            logs.messages().back() == "getSelectedLanguage > 🏁 > no language found > fallback to EN_US";
        EXPECT_EQ(logged, c.fallback);
    }
}

TEST_F(EditorAssistantViewTest, PickingALanguageShowsItAtOnceAndRechecksOrWithoutAFocusChangesNothing) {
    const EditorAssistantTitleBar bar{appLogger("EditorAssistantTitleBar")};
    focusOn("editor");
    bar.pickLanguage(V::en_gb);
    EXPECT_EQ(Checker::shared().language.get(), V::en_gb) << "the picker shows it at once";
    // Dropping the statuses of the first check means that whatever arrives in the next three
    // simulated seconds comes from the recheck.
    statuses.clear();
    loop.advance(3s);
    loop.runUntilIdle();
    EXPECT_FALSE(statuses.empty()) << "the field is checked again";

    AXMonitor::shared().focus.set(std::nullopt);
    // Cleared so that a language wrongly taken over without a focus would show.
    Checker::shared().language = std::nullopt;
    bar.pickLanguage(V::de_de);
    EXPECT_FALSE(Checker::shared().language.get());
    EXPECT_TRUE(logs.contains("no instance ID found"));
    // Both picks are reported, also the one that changed nothing. That one names no application,
    // as none had the focus.
    EXPECT_EQ(sidebarActions(), (std::vector<std::string>{"switched-language clicked-switch-language",
                                                          "switched-language clicked-switch-language"}));
    EXPECT_FALSE(events(TrackerEvent::sidebar_interaction).back().appID);
}

TEST_F(EditorAssistantViewTest, TheOptionsMenuOpensTheFeedbackFormAndTheSettingsAndShowsItsHoverBackground) {
    showSidebar();
    auto& workspace = platform::appkit::Workspace::shared();
    // The workspace is shared and may already hold opened addresses, so the test compares with
    // this count.
    const auto opened = workspace.openedURLs().size();
    ASSERT_TRUE(host->find("EditorAssistantFeedbackButton"));
    press("EditorAssistantFeedbackButton");
    ASSERT_EQ(workspace.openedURLs().size(), opened + 1);
    EXPECT_EQ(workspace.openedURLs().back(), *AppConstants::feedbackFormURL());

    press("EditorAssistantSettingsButton");
    // The settings request is checked only after the loop has run its pending work.
    loop.runUntilIdle();
    EXPECT_EQ(SettingsController::shared().requestedTabs(), std::vector<SettingsTab>{SettingsTab::general});
    const auto settings = events(TrackerEvent::opened_settings);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].context, TrackerEventContext::floating_sidebar);
    EXPECT_FALSE(settings[0].properties);

    const auto menu = host->find("MenuBarPopoverMoreOptionsDropdownHint");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->help, "More options");
    EXPECT_EQ(hoverBackgroundOpacity(), "opacity(0)");
    menu->hover();
    host->update();
    EXPECT_EQ(hoverBackgroundOpacity(), "opacity(1)");
    // Leaving is sent to the host, not to the menu element, and needs an update before the dump
    // shows it.
    host->mouseExited();
    host->update();
    EXPECT_EQ(hoverBackgroundOpacity(), "opacity(0)");
}

}  // namespace
}  // namespace Scribora::testing
