/*
 * Times the repositioning passes that follow a request to recalculate proposal positions. A pass
 * shows itself by publishing the checker's sentence ranges, so passTimes subscribes to them, runs
 * the request and moves the test loop's clock on. The tests compare the recorded moments with the
 * schedule expected for an application.
 */
#include "Scribora/checking/CheckerTasks.hpp"

#include "CheckedTextFixture.hpp"
#include "Scribora/settings-store/AppInfo.hpp"

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;

class CheckerTasksTest : public CheckedTextTest {
protected:
    // When the checker's sentence ranges were published afresh (each
    // repositioning pass does), in milliseconds from now, over three seconds
    // after `request`.
    std::vector<long> passTimes(const std::function<void()>& request) {
        Checker::shared().sentenceRanges = {SentenceRange::make({0, 10})};
        const auto start = loop.now();
        std::vector<long> times;
        // The publisher hands a new subscriber the current ranges first; dropFirst leaves them
        // out, so the list holds only what the request caused.
        auto counting = Checker::shared().sentenceRanges.publisher().dropFirst().sink(
            [&](const std::vector<SentenceRangeRef>&) {
                times.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(loop.now() - start).count());
            });
        request();
        loop.advance(3s);
        return times;
    }
    platform::runtime::TaskSet requests;
};

TEST_F(CheckerTasksTest, RepositioningPassesByApplication) {
    check();
    const std::pair<std::string, std::vector<long>> cases[] = {
        {"com.example.Writer", {0, 250, 1500}},
        {"com.apple.iWork.Pages", {0}},
        {*AppInfo::excludedBundleIDs().begin(), {}},
    };
    for (const auto& [bundleID, times] : cases) {
        EXPECT_EQ(passTimes([&] { requests.add(CheckerTasks::shared().recalculateProposalPositions(bundleID)); }), times)
            << bundleID;
    }
}

TEST_F(CheckerTasksTest, ANewRepositioningReplacesThePendingPasses) {
    check();
    const auto times = passTimes([&] {
        requests.add(CheckerTasks::shared().recalculateProposalPositions("com.example.Writer"));
        loop.advance(100ms);
        requests.add(CheckerTasks::shared().recalculateProposalPositions("com.example.Writer"));
    });
    // The first request's pass at 0 has run by 100 ms, but its passes at 250 and 1500 are dropped.
    // The second request counts anew from 100, which gives 100, 350 and 1600.
    EXPECT_EQ(times, (std::vector<long>{0, 100, 350, 1600}));
}

}  // namespace
}  // namespace Scribora::testing
