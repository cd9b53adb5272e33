#include "Scribora/app-shell/application/ExperimentsSetup.hpp"
#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"
#include "testing/TaskResults.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using test_support::ScriptedResponse;

class ExperimentsSetupTest : public ApplicationTest {
protected:
    void runSetup() {
        auto task = setupExperiments();
        ASSERT_TRUE(test_support::runUntilCompleted(loop, task));
    }
};

// One process, one shared experiments client: the failures come first, as a
// successful fetch is cached for an hour.
TEST_F(ExperimentsSetupTest, ReportsServiceFailuresAndForwardsTheAssignments) {
    for (auto answer : {ScriptedResponse::json("{}", 500), ScriptedResponse::json("not json")}) {
        backend().respond("GET", "/worker/abtest-experiments-info", answer);
        const auto reportsBefore = tracker->errorReports().size();
        runSetup();
        const auto reports = tracker->errorReports();
        ASSERT_EQ(reports.size(), reportsBefore + 1) << answer.status;
        EXPECT_EQ(reports.back().message, "🧪 Failed to set up the Experimentation");
        EXPECT_EQ(reports.back().location.function, "setupExperiments()");
        EXPECT_EQ(logLines("🧪 Experimentation has been set up successfully."), 0u);
        EXPECT_TRUE(tracker->assignments().empty());
    }

    backend().respond("GET", "/worker/abtest-experiments-info",
                       ScriptedResponse::json(R"({"abExperimentsInfo": {"alpha": {"variant": "b"}}})"));
    const auto reportsBefore = tracker->errorReports().size();
    runSetup();
    EXPECT_EQ(logLines("🧪 Experimentation has been set up successfully."), 1u);
    EXPECT_EQ(tracker->errorReports().size(), reportsBefore);
    ASSERT_EQ(tracker->assignments().size(), 1u);
    const auto requests = backend().requests("GET", "/worker/abtest-experiments-info");
    ASSERT_FALSE(requests.empty());
    // By platform only: no authorization.
    EXPECT_EQ(requests.back().query, "platform=macos-app");
}

}  // namespace
}  // namespace Scribora::testing
