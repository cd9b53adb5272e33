// The settings tabs' building blocks and the account section as a user meets
// them: laid out at a real width, clicked, and read back from the store and
// the tracker.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/tests/TestApplicationBundle.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/AccountSettingsView.hpp"
#include "Scribora/settings-window/SettingsBuildingBlocks.hpp"
#include "Scribora/settings-window/UserAccountTeaser.hpp"
#include "Scribora/settings-window/tests/SettingsTabsTest.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/ui/Host.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TestBundle.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Lays out the shared pieces of the settings tabs at fixed sizes and measures their frames, then
// tests the account section built from them. Clicks are followed to the tracker's events, the
// opened addresses, the shared SettingsStore and the shared AccountController. The account section
// reads the account and the server type, so tests set both before they host it. The last test goes
// one step further and checks that a changed server type reaches the engine's text fields, which
// are created asynchronously and need the loop to run.
class SettingsBuildingBlocksTest : public SettingsTabsTest {};

TEST_F(SettingsBuildingBlocksTest, ARowsLabelWrapsInItsColumnAndTheContentStartsSixteenPointsRightOfIt) {
    ui::ViewHost host(
        [] {
            // Both rows stand in one leading stack, so differences in their label columns would
            // show up as shifted contents.
            return ui::VStack(ui::HorizontalAlignment::leading, 20,
                              {
                                  PreferencesRowView{"Short", [] { return ui::Text("A").accessibilityIdentifier("first"); }},
                                  PreferencesRowView{"A label far too long to stand on one line of the column",
                                                     [] { return ui::Text("B").accessibilityIdentifier("second"); }},
                              });
        },
        {480, 300});
    const auto labels = host.findAll(ui::Query::byIdentifier("PreferencesRowLabel"));
    ASSERT_EQ(labels.size(), 2u);
    const auto shortLine = host.findText("Short")->frame;
    const auto longLabel = host.findText("A label far too long to stand on one line of the column")->frame;
    EXPECT_LE(longLabel.width, PreferencesRowView::kLabelWidth);
    // More than twice the height of the one-line label means at least three lines, so the long
    // label cannot have been shortened to one or two.
    EXPECT_GT(longLabel.height, 2 * shortLine.height) << "wrapped over several lines, never cut";
    EXPECT_FALSE(host.findText("A label far too long to stand on one line of the column")->isTruncated());
    // Both labels end on one line, and both contents start 16 points after it.
    EXPECT_DOUBLE_EQ(shortLine.maxX(), longLabel.maxX());
    // Both contents are measured against the first row's label column, which also proves that the
    // long label does not widen its own row's column.
    for (const char* content : {"first", "second"})
        EXPECT_DOUBLE_EQ(host.find(content)->frame.minX(), labels[0].frame.maxX() + PreferencesRowView::kSpacing) << content;
}

TEST_F(SettingsBuildingBlocksTest, TheGroupBoxFollowsItsPaddedContentNotTheSpaceOffered) {
    ui::ViewHost host([] { return ui::View(SettingsGroupContainer{12, {ui::Text("Inside").accessibilityIdentifier("inside")}}); },
                      {600, 400});
    const auto box = host.find("SettingsGroupContainer")->frame;
    const auto inside = host.find("inside")->frame;
    // The 32 points are 16 of padding on each of two sides; the same holds for the height below.
    EXPECT_DOUBLE_EQ(box.width, inside.width + 32);
    EXPECT_DOUBLE_EQ(box.height, inside.height + 32);
    // 600 points were offered, and a box that simply filled them would fail here.
    EXPECT_LT(box.width, 600);

    // With a spacer in a row it takes the whole width; narrower children stay leading.
    ui::ViewHost wide(
        [] {
            return ui::View(SettingsGroupContainer{
                12, {ui::HStack({ui::Text("Row"), ui::Spacer()}), ui::Text("x").accessibilityIdentifier("narrow")}});
        },
        {600, 400});
    const auto wideBox = wide.find("SettingsGroupContainer")->frame;
    // The spacer asks for all the width there is, and the box follows it as it follows other
    // content.
    EXPECT_DOUBLE_EQ(wideBox.width, 600);
    // The box starts its content 16 points in. A centred child would start much further right in a
    // box 600 points wide.
    EXPECT_DOUBLE_EQ(wide.find("narrow")->frame.minX(), wideBox.minX() + 16);
}

TEST_F(SettingsBuildingBlocksTest, ALongBannerTextWrapsWithTheLockAtTheTop) {
    int clicks = 0;
    const std::string text(400, 'w');
    std::string words;
    // Sixty words of seven characters give 420 characters, far too many for one line at a width of
    // 400 points.
    for (int i = 0; i < 60; ++i) words += "locked ";
    ui::ViewHost host([&] { return ui::View(LockedFeatureBanner{words, "Unlock", [&] { ++clicks; }}); }, {400, 600});
    const auto banner = host.find("LockedFeatureBanner")->frame;
    const auto info = host.find("LockedFeatureBannerText")->frame;
    const auto lock = host.find("LockedFeatureBannerLock")->frame;
    // Five lock heights rule out a text that wraps once or twice and is then cut.
    EXPECT_GT(info.height, 5 * lock.height) << "the text wraps and the box grows";
    EXPECT_FALSE(host.find("LockedFeatureBannerText")->isTruncated());
    EXPECT_GE(banner.height, info.height + 32);
    // A small tolerance, since the lock and the first line of text need not be equally high. A
    // lock centred beside this tall text would miss it by far.
    EXPECT_NEAR(lock.minY(), info.minY(), 4) << "the lock stays at the top";
    ASSERT_TRUE(host.find("LockedFeatureBannerButton")->tap());
    EXPECT_EQ(clicks, 1);
}

TEST_F(SettingsBuildingBlocksTest, TheFooterShowsThePlainYearTheVersionAndThePrivacyLink) {
    ui::ViewHost host([] { return ui::View(SettingsFooterView{2026}); }, {480, 40}, recordingEnvironment());
    // The year is drawn as plain digits. The second host below makes that plain with 12345, which
    // a number format with grouping could show as 12,345.
    EXPECT_EQ(host.find("SettingsFooterYear")->text, "© 2026");
    EXPECT_EQ(host.find("SettingsFooterVersion")->text, std::string("v") + TestApplicationBundle::kVersion);
    ASSERT_TRUE(host.find("SettingsFooterPrivacy")->tap());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0], HasSubstr("/privacy"));

    // A bundle without a version.
    test_support::TemporaryDirectory folder("scribora-footer");
    const auto bareBundle = folder.path() / "Bare.app";
    // The identifier is the only key given, so the version is missing while the bundle can still
    // be opened.
    test_support::makeBundle(bareBundle, {{"CFBundleIdentifier", "com.scribora.desktop"}});
    // The resources are copied in so that the bare bundle differs from the usual one in its
    // version and not in its texts and images.
    std::filesystem::copy(std::filesystem::path(SCRIBORA_APP_RESOURCES), bareBundle,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The main bundle is shared by the process and has to be replaced before the second footer is
    // hosted, because the footer takes its version from there.
    platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(bareBundle));
    ui::ViewHost bare([] { return ui::View(SettingsFooterView{12345}); }, {480, 40});
    EXPECT_EQ(bare.find("SettingsFooterVersion")->text, "vUNKNOWN");
    EXPECT_EQ(bare.find("SettingsFooterYear")->text, "© 12345");
}

TEST_F(SettingsBuildingBlocksTest, EachTeaserButtonSendsOneEventPerClickAndOpensItsPage) {
    ui::ViewHost host([] { return ui::View(UserAccountTeaser{}); }, {480, 400});
    EXPECT_EQ(host.find("UserAccountTeaserHeadline")->text, "Create a free account");
    // Two rounds show that the buttons go on working after a click and that each click counts
    // once: four clicks, four events, four pages.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(host.find("UserAccountTeaserSignUp")->tap());
        ASSERT_TRUE(host.find("UserAccountTeaserLogin")->tap());
    }
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"clicked_sign_up_button", "clicked_login_button",
                                                      "clicked_sign_up_button", "clicked_login_button"}));
    for (const auto& event : tracker->events()) {
        EXPECT_EQ(event.context, TrackerEventContext::accountTeaser);
        ASSERT_TRUE(event.properties);
        // The single property is the address, compared below with the page that was opened.
        EXPECT_EQ(event.properties->size(), 1u);
    }
    ASSERT_EQ(opened.size(), 4u);
    // The return address is percent-encoded: %2Fdesktop%2Flogin stands for /desktop/login, the
    // page the login button opens directly.
    EXPECT_THAT(opened[0], HasSubstr("/signup?returnUrl=%2Fdesktop%2Flogin"));
    EXPECT_THAT(opened[1], HasSubstr("/desktop/login"));
    // Each click adds one event and one page, so equal indexes in the two lists belong to the same
    // click; 1 is the first click on the login button.
    EXPECT_EQ(tracker->events()[1].properties->at("url"), opened[1]);
}

// ---- the account section ----------------------------------------------------

TEST_F(SettingsBuildingBlocksTest, TheAccountSectionFollowsTheAccountAndTheServerType) {
    enum class Who { named, unnamed, signedOut };
    struct Case {
        Who who;
        bool premium;
        const char* serverType;
        // The expected parts of the section. They are spelled out per case so that the checks
        // below do not repeat the view's own conditions.
        bool card, links, cancel, banner;
    };
    std::vector<Case> cases;
    // "Cloud?" is a value the section does not know. It must behave like the cloud, since just
    // "local" and "other" count as a custom server.
    for (const char* serverType : {"cloud", "local", "other", "Cloud?"}) {
        const bool custom = std::string(serverType) == "local" || std::string(serverType) == "other";
        for (bool premium : {false, true}) {
            cases.push_back({Who::named, premium, serverType, true, true, premium, custom});
            // Signed in without a name: the teaser takes the card's place, yet the links stay,
            // because they depend on being signed in and not on the name.
            cases.push_back({Who::unnamed, premium, serverType, false, true, premium, custom});
        }
        cases.push_back({Who::signedOut, false, serverType, false, false, false, custom});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.serverType) + " who " + std::to_string(static_cast<int>(c.who)) +
                     (c.premium ? " premium" : " basic"));
        if (c.who == Who::signedOut) signOut();
        else signIn(c.who == Who::named ? std::optional<std::string>("Anna") : std::nullopt, c.premium);
        // Set before the host is built, so each case tests a first drawing and not a change from
        // the case before.
        SettingsStore::shared().setServerType(c.serverType);
        ui::ViewHost host([] { return ui::View(AccountSettingsView{}); }, {480, 600}, recordingEnvironment());

        EXPECT_EQ(host.find("AccountCardView").has_value(), c.card);
        // Card and teaser exclude each other: exactly one of them is drawn in every case.
        EXPECT_EQ(host.find("UserAccountTeaser").has_value(), !c.card);
        EXPECT_EQ(host.find("AccountSettingsViewAccountSettings").has_value(), c.links);
        EXPECT_EQ(host.find("AccountSettingsViewCancelSubscription").has_value(), c.cancel);
        EXPECT_EQ(host.find("LockedFeatureBanner").has_value(), c.banner);
        if (c.card) {
            EXPECT_EQ(host.find("AccountCardViewName")->text, "Anna");
            EXPECT_EQ(host.find("AccountCardViewAvatar")->imageName, c.premium ? "avatar_premium" : "avatar_basic");
            EXPECT_TRUE(host.find("AccountCardViewBadge")->text.find(c.premium ? "Premium" : "Basic") != std::string::npos)
                << host.find("AccountCardViewBadge")->text;
        }
        // Dimmed and dead with a custom server; the banner's button stays alive.
        EXPECT_THAT(host.dump(), HasSubstr(c.banner ? "opacity(0.5)" : "opacity(1)"));
        // The control to try depends on which of the two is drawn: the card's logout or the
        // teaser's login.
        const char* control = c.card ? "AccountCardViewLogout" : "UserAccountTeaserLogin";
        // The tracker is not emptied between the cases, so a reaction is measured as growth over
        // the count taken here.
        const auto events = tracker->events().size();
        const auto pages = opened.size();
        const bool wasLoggedIn = AccountController::shared().isLoggedIn.get();
        // tap() reports whether the control took the click; under the banner it must refuse.
        EXPECT_EQ(host.find(control)->tap(), !c.banner);
        // Three signs are checked because the controls act differently: login sends an event and
        // opens a page, while logout shows in the account state.
        const bool reacted = tracker->events().size() > events || opened.size() > pages ||
                             (wasLoggedIn && !AccountController::shared().isLoggedIn.get());
        EXPECT_EQ(reacted, !c.banner);
        // Puts the account, the server type and the opened pages back, so that the next case does
        // not inherit them.
        signOut();
        SettingsStore::shared().setServerType("cloud");
        opened.clear();
    }
}

TEST_F(SettingsBuildingBlocksTest, LogoutTurnsTheCardIntoTheTeaserAndTheLinksAct) {
    signIn("Anna", true);
    ui::ViewHost host([] { return ui::View(AccountSettingsView{}); }, {480, 600}, recordingEnvironment());
    ASSERT_TRUE(host.find("AccountSettingsViewAccountSettings")->tap());
    ASSERT_TRUE(host.find("AccountSettingsViewCancelSubscription")->tap());
    ASSERT_EQ(opened.size(), 2u);
    // The end of the address is compared, because the cancel link below starts with the same path
    // and differs in its query.
    EXPECT_THAT(opened[0], ::testing::EndsWith("/settings"));
    EXPECT_THAT(opened[1], ::testing::EndsWith("/settings?menu=plan"));
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"opened_account", "opened_account_cancel"}));
    for (const auto& event : tracker->events()) EXPECT_EQ(event.context, TrackerEventContext::settings);

    ASSERT_TRUE(host.find("AccountCardViewLogout")->tap());
    // The card is replaced once the logout's pending work has run, so the loop comes before the
    // checks.
    loop.runUntilIdle();
    EXPECT_TRUE(host.find("UserAccountTeaser"));
    EXPECT_FALSE(host.find("AccountCardView"));
    EXPECT_FALSE(host.find("AccountSettingsViewAccountSettings"));
    EXPECT_FALSE(host.find("AccountSettingsViewCancelSubscription"));
}

TEST_F(SettingsBuildingBlocksTest, TheBannersButtonReturnsToTheCloudAndTheNextEngineFieldHasNoCustomServer) {
    auto& store = SettingsStore::shared();
    // The type and the address must be stored before the first field is made, because its
    // configuration is expected to carry them.
    store.setServerType("other");
    store.setCustomServerURL("https://checker.example.org/v2");
    auto& fields = MXCoreTextFields::shared();
    {
        // The inner block ends the test's own hold on this field before the reset, so the count of
        // zero further down concerns the shared collection alone.
        auto making = fields.textField("before-reset");
        // The field is made asynchronously; its result is read after the completion has been seen.
        loop.runUntil([&] { return making.isCompleted(); });
        ASSERT_TRUE(making.result());
        EXPECT_EQ(making.result()->field().config()->apiServerUrl, "https://checker.example.org/v2");
        EXPECT_EQ(fields.textFields()->count(), 1u);
    }
    ui::ViewHost host([] { return ui::View(AccountSettingsView{}); }, {480, 600}, recordingEnvironment());
    // One tap has four effects, checked below: the server type changes, the login event is sent,
    // the login page opens and the existing engine fields are dropped.
    ASSERT_TRUE(host.find("LockedFeatureBannerButton")->tap());
    loop.runUntilIdle();

    EXPECT_EQ(store.serverType(), "cloud");
    EXPECT_EQ(store.customServerURL(), "https://checker.example.org/v2") << "the address stays stored";
    EXPECT_FALSE(host.find("LockedFeatureBanner"));
    EXPECT_THAT(host.dump(), HasSubstr("opacity(1)"));
    // The whole list is compared, so the return to the cloud must not send an event of its own.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"clicked_login_button"}));
    EXPECT_EQ(tracker->events()[0].context, TrackerEventContext::custom_server_teaser);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0], HasSubstr("/desktop/login"));
    EXPECT_EQ(fields.textFields()->count(), 0u) << "the fields are made again";

    // Made after the reset under a new name, so it has to be configured from the settings as they
    // stand now.
    auto making = fields.textField("after-reset");
    loop.runUntil([&] { return making.isCompleted(); });
    const auto field = making.result();
    ASSERT_TRUE(field);
    const auto config = field->field().config();
    ASSERT_TRUE(config);
    // The custom address is still stored at this point, so its absence here shows that the server
    // type decides whether it is used.
    EXPECT_FALSE(config->apiServerUrl) << "configured for the cloud";
}

}  // namespace
}  // namespace Scribora::testing
