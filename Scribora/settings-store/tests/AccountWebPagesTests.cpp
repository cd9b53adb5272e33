/*
 * Checks that opening an account page first records a click event and then hands the address to
 * the workspace. The open handler notes how many events the tracker holds at each opening, so the
 * order of the two effects becomes visible. The recorded events are then compared field by field
 * with what the callers passed in.
 */
#include "Scribora/settings-store/tests/SettingsTestEnvironment.hpp"

#include "Scribora/settings-store/AccountWebPages.hpp"
#include "testing/system/RecordingTracker.hpp"

namespace Scribora {
namespace {

class AccountWebPagesTests : public testing::SettingsTest {};

TEST_F(AccountWebPagesTests, EachPageIsTrackedThenOpened) {
    test_support::ScopedTracker tracker;
    auto& workspace = platform::appkit::Workspace::shared();
    std::vector<std::size_t> eventsWhenOpened;
    workspace.setOpenHandler([&](const platform::foundation::URL&) {
        eventsWhenOpened.push_back(tracker->events().size());
        return false;  // no browser: still tracked, nothing reported
    });

    openLoginPage(Tracker::EventContext::menu_bar_popover);
    openSignUpPage(Tracker::EventContext::accountTeaser);

    ASSERT_EQ(workspace.openedURLs().size(), 2u);
    EXPECT_EQ(workspace.openedURLs()[0].absoluteString(), "https://scribora.com/desktop/login");
    // The return path is percent-encoded inside the query, so its slashes appear as %2F.
    EXPECT_EQ(workspace.openedURLs()[1].absoluteString(), "https://scribora.com/signup?returnUrl=%2Fdesktop%2Flogin");
    // Counts of 1 and then 2 mean that the page's own event was already recorded when its address
    // reached the handler; opening first would give 0 and 1.
    EXPECT_EQ(eventsWhenOpened, (std::vector<std::size_t>{1, 2}));

    const auto events = tracker->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, Tracker::Event::clicked_login_button);
    EXPECT_EQ(events[0].context, Tracker::EventContext::menu_bar_popover);
    EXPECT_EQ(events[0].type, Tracker::EventType::user);
    EXPECT_FALSE(events[0].onlyOnce);
    EXPECT_EQ(events[0].appID, std::nullopt);
    EXPECT_EQ(events[0].value, std::nullopt);
    EXPECT_EQ(events[0].properties, (Tracker::Properties{{"url", "https://scribora.com/desktop/login"}}));
    EXPECT_EQ(events[1].event, Tracker::Event::clicked_sign_up_button);
    EXPECT_EQ(events[1].context, Tracker::EventContext::accountTeaser);
    EXPECT_TRUE(tracker->errorReports().empty());
}

}  // namespace
}  // namespace Scribora
