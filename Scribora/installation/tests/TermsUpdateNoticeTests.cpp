/*
 * Checks when the terms notice is due, how its date window is loaded, and what seeing or accepting
 * the card does to settings and tracking. The fixture puts the settings store, main bundle, clock,
 * tracker and backend hosts under test control, and a loopback server answers the content request.
 * Tests assign the window directly or load it through that server, then ask whether the notice is
 * due or render the card in a view host. The accepted flag and first-use date live in shared
 * settings, so tests write them before creating the notice that should see them.
 */
#include "Scribora/installation/MBTermsUpdateCardView.hpp"
#include "Scribora/installation/TermsUpdateJune25.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/installation/tests/InstallationTestSupport.hpp"
#include "backend/networking/BackendHosts.hpp"

#include "platform/foundation/Bundle.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

namespace {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace ui = platform::ui;
using namespace std::chrono_literals;
namespace SettingsKey = Scribora::SettingsKey;
using Scribora::SettingsStore;
using Scribora::TermsUpdateJune25;

constexpr const char* kTermsPath = "/api/tolvo/apps/MacOSApp/client-contents";

// Splices remoteConfig in as raw JSON, so it must be a complete JSON value. The four closing
// braces match the four objects opened before it.
std::string termsDocument(const std::string& remoteConfig) {
    return R"({"data":{"TermsUpdateJune25":{"content":{"remoteConfig":)" + remoteConfig + "}}}}";
}
// Inserts both strings unchanged, which lets a test serve a date format that the loader is
// expected to reject.
std::string window(const std::string& start, const std::string& end) {
    return R"({"noticeStartDate":")" + start + R"(","noticeEndDate":")" + end + R"("})";
}

// The clock starts at 2026-01-01T00:00:00Z.
class TermsUpdateNoticeTest : public testing::Test {
protected:
    // Shared defaults must be in place before setFirstUse, which writes through
    // SettingsStore::shared(). A first use 30 days back, 2025-12-02 on the test clock, precedes
    // the starts most tests choose; a test with an older start has to move it.
    TermsUpdateNoticeTest() {
        SettingsStore::setSharedDefaults(foundation::UserDefaults(Scribora::kAppGroupSuiteName));
        installation_tests::makeAppBundle(home.root() / "Applications" / "Scribora.app");
        foundation::Bundle::setMain(foundation::Bundle::open(home.root() / "Applications" / "Scribora.app"));
        setFirstUse(runtime::wallNow() - 24h * 30);
    }
    ~TermsUpdateNoticeTest() override {
        foundation::Bundle::setMain(std::nullopt);
        SettingsStore::setSharedDefaults(std::nullopt);
    }

    void setFirstUse(std::optional<runtime::WallTime> date) { SettingsStore::shared().setDate(SettingsKey::firstUse, date); }
    void serve(const std::string& remoteConfig) {
        server.respond("GET", kTermsPath, test_support::ScriptedResponse::json(termsDocument(remoteConfig)));
    }
    // Loads into `notice`; whether the load succeeded.
    bool load(TermsUpdateJune25& notice) {
        // The task holds notice by reference, so the loop is driven to completion before this
        // method returns. EXPECT is used because gtest's ASSERT macros need a function returning
        // void.
        auto task = runtime::spawn(runtime::Executor::main(), [&notice] { return notice.loadConfig(); });
        EXPECT_TRUE(test_support::runUntilCompleted(loop, task));
        try {
            // result() rethrows what loadConfig threw, which is how a failed load becomes false
            // here.
            task.result();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    std::vector<std::map<std::string, std::string>> interactions() const {
        std::vector<std::map<std::string, std::string>> sent;
        for (const auto& event : tracker->events()) {
            // Other tracker events are skipped, so the counts and orders that tests compare cover
            // menu bar interactions only.
            if (event.event != Scribora::TrackerEvent::menu_bar_interaction) continue;
            EXPECT_EQ(event.context, Scribora::TrackerEventContext::menu_bar_popover);
            std::map<std::string, std::string> properties;
            // An event without properties still adds an empty map, so the result keeps one entry
            // per interaction, in sending order.
            for (const auto& [key, value] : event.properties.value_or(Scribora::Tracker::Properties{}))
                properties[key] = value.get<std::string>();
            sent.push_back(properties);
        }
        return sent;
    }
    // The card where the popover puts it: shown exactly while the notice is due.
    std::unique_ptr<ui::ViewHost> popoverSlot(const std::shared_ptr<TermsUpdateJune25>& notice) {
        // The closure owns a shared_ptr, so the notice lives as long as the host can rebuild its
        // content. It asks shouldShowNotice on each build, which is how the card disappears after
        // acceptance.
        auto host = std::make_unique<ui::ViewHost>(
            [notice] {
                return notice->shouldShowNotice() ? ui::View(Scribora::MBTermsUpdateCardView{*notice}) : ui::EmptyView();
            },
            ui::Size{356, 200});
        // Going on screen and then draining the loop lets the work triggered by the card's
        // appearance finish, so callers can check its events and settings at once.
        host->setOnScreen(true);
        loop.runUntilIdle();
        return host;
    }
    bool acceptedInSettings() const {
        // A flag that was never written counts as not accepted.
        return SettingsStore::shared().defaults().boolean(SettingsKey::termsJune25Accepted).value_or(false);
    }

    // Declaration order matters: the home directory exists before anything that may write to it,
    // and server precedes hosts, whose initializer needs the server's URL. Destruction runs in
    // reverse, so the host override ends before the server stops.
    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    test_support::LoopbackServer server;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(server.url("/"))};
};

TEST_F(TermsUpdateNoticeTest, DueForEarlierUsersStrictlyAfterTheStart) {
    const auto now = runtime::wallNow();
    struct Case {
        const char* name;
        // Subtracted from the start, so a negative value puts first use later. With start one
        // second ago, -1s makes first use equal to now.
        std::optional<runtime::Duration> firstUseBeforeStart;  // none: never recorded
        runtime::Duration startBeforeNow;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"first use before, start a second ago", 1s, 1s, true},
        {"first use equal to the start", 0s, 1s, false},
        {"first use after the start", -1s, 1s, false},
        {"no first use", std::nullopt, 1s, false},
        {"now equal to the start", 1s, 0s, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Both comparisons are strict: first use < start < now. In the first row start is 23:59:59
        // and first use 23:59:58, so the notice is due; moving either gap to 0s makes it not due.
        const auto start = now - row.startBeforeNow;
        setFirstUse(row.firstUseBeforeStart ? std::optional(start - *row.firstUseBeforeStart) : std::nullopt);
        TermsUpdateJune25 notice;
        notice.config = TermsUpdateJune25::RemoteConfig{start, start + 24h * 30};
        EXPECT_EQ(notice.shouldShowNotice(), row.shown);
    }
}

TEST_F(TermsUpdateNoticeTest, LoadsTheWindowAndKeepsAnEarlierOneWhenALoadFails) {
    TermsUpdateJune25 notice;
    // The start is one second before the test clock, so the notice is just due. The end carries an
    // offset: midnight at +01:00 is 23:00 UTC on the previous day, as the description below shows.
    serve(window("2025-12-31T23:59:59Z", "2026-01-31T00:00:00+01:00"));
    ASSERT_TRUE(load(notice));
    ASSERT_TRUE(notice.config.get());
    EXPECT_EQ(notice.config.get()->description(),
              "Terms Update Notice: From 2025-12-31 23:59:59 +0000 to 2026-01-30 23:00:00 +0000");
    EXPECT_TRUE(notice.shouldShowNotice());
    EXPECT_FALSE(notice.isPastNoticeEnd());
    EXPECT_EQ(server.requests().back().query, "tolvoContents=TermsUpdateJune25");
    const auto loaded = notice.config.get();

    // The first body has fractional seconds in its start and the second has no end date. Each must
    // fail as a whole: a notice with a window keeps it, and a fresh one has none and stays hidden.
    for (const auto& body : {window("2025-12-31T23:59:59.500Z", "2026-01-31T00:00:00Z"),
                             std::string(R"({"noticeStartDate":"2025-12-31T23:59:59Z"})")}) {
        SCOPED_TRACE(body);
        serve(body);
        EXPECT_FALSE(load(notice));
        EXPECT_EQ(notice.config.get(), loaded);
        TermsUpdateJune25 fresh;
        EXPECT_FALSE(load(fresh));
        EXPECT_FALSE(fresh.shouldShowNotice());
    }
}

// The window here would be due by its dates alone, so the stored flag is what hides the notice.
// The single request shows that acceptance does not stop the fetch.
TEST_F(TermsUpdateNoticeTest, AnAcceptedNoticeIsStillFetchedButNotShown) {
    SettingsStore::shared().defaults().set(SettingsKey::termsJune25Accepted, foundation::PropertyValue(true));
    TermsUpdateJune25 notice;
    serve(window("2025-12-31T00:00:00Z", "2026-01-31T00:00:00Z"));
    ASSERT_TRUE(load(notice));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(notice.config.get());
    EXPECT_FALSE(notice.shouldShowNotice());
}

TEST_F(TermsUpdateNoticeTest, AcceptStoresTheFlagDropsTheCardAndSendsOneEvent) {
    auto notice = std::make_shared<TermsUpdateJune25>();
    notice->config = TermsUpdateJune25::RemoteConfig{runtime::wallNow() - 1h, runtime::wallNow() + 24h};
    auto hosted = popoverSlot(notice);
    auto& host = *hosted;
    ASSERT_TRUE(host.find("MBTermsUpdateCardView"));
    EXPECT_TRUE(host.findText("Our terms are changing"));
    EXPECT_EQ(interactions(), (std::vector<std::map<std::string, std::string>>{
                                  {{"action", "see_terms_notice"}, {"version", "june_2025"}}}));
    // Activating the button only starts the work; the loop must run before the flag, the missing
    // card and the second event can be seen.
    ASSERT_TRUE(host.activate(*host.find("MBTermsUpdateAcceptButton")));
    loop.runUntilIdle();
    EXPECT_TRUE(acceptedInSettings());
    EXPECT_FALSE(host.find("MBTermsUpdateCardView"));
    EXPECT_EQ(interactions().size(), 2u);
    EXPECT_EQ(interactions().back(), (std::map<std::string, std::string>{
                                         {"action", "accept_terms_notice"},
                                         {"action_source", "within_notice"},
                                         {"version", "june_2025"}}));
}

// The start is 31 days ago, so the fixture's first use of 30 days ago would fall after it and the
// notice would not be due. Moving it to 60 days ago restores the order.
TEST_F(TermsUpdateNoticeTest, SeeingTheCardAfterTheEndAcceptsItUntilTheNextStart) {
    setFirstUse(runtime::wallNow() - 24h * 60);
    auto notice = std::make_shared<TermsUpdateJune25>();
    notice->config = TermsUpdateJune25::RemoteConfig{runtime::wallNow() - 24h * 31, runtime::wallNow() - 1s};
    auto hosted = popoverSlot(notice);
    auto& host = *hosted;
    EXPECT_TRUE(host.findText("Our terms have changed"));
    EXPECT_TRUE(acceptedInSettings());
    // Order counts: the seen event comes before the acceptance, whose action_source tells it apart
    // from a press of the button.
    EXPECT_EQ(interactions(), (std::vector<std::map<std::string, std::string>>{
                                  {{"action", "see_terms_notice"}, {"version", "june_2025"}},
                                  {{"action", "accept_terms_notice"},
                                   {"action_source", "past_notice_end"},
                                   {"version", "june_2025"}}}));
    // The card stays for this notice; a notice made at the next start reads the flag.
    EXPECT_TRUE(host.find("MBTermsUpdateCardView"));
    TermsUpdateJune25 nextStart;
    // Reusing the same window leaves the dates as valid as before, so the stored flag is what
    // makes this notice hidden.
    nextStart.config = notice->config.get();
    EXPECT_FALSE(nextStart.shouldShowNotice());
}

}  // namespace
