/*
 * Checks the language model in both of its states: unavailable, as on this desktop, and replaced
 * by a scripted one while a scope object lives. Sessions hand back tasks that finish once the test
 * loop has run, so results are read after runUntilIdle.
 */
#include "platform/services/SystemLanguageModel.hpp"

#include "platform/runtime/TestLoop.hpp"
#include "testing/ScriptedLanguageModel.hpp"
#include "testing/TaskResults.hpp"

#include <gtest/gtest.h>

namespace platform::services {
namespace {

TEST(SystemLanguageModelTest, ThisDesktopHasNoModelAndSaysWhy) {
    runtime::TestLoop loop;
    const auto model = SystemLanguageModel::defaultModel();
    EXPECT_FALSE(model.isAvailable());
    EXPECT_EQ(model.availability().unavailableReason(),
              SystemLanguageModelAvailability::UnavailableReason::deviceNotEligible);
    EXPECT_EQ(model.availability().description(), "unavailable(deviceNotEligible)");
    EXPECT_TRUE(model.supportedLanguages().empty());

    LanguageModelSession session(model, {}, {"Be brief."});
    // Without a model the call still gives a task; the error arrives as that task's failure.
    auto answer = session.respond("Hello");
    loop.runUntilIdle();
    ASSERT_TRUE(answer.isCompleted());
    EXPECT_TRUE(test_support::failureOf<LanguageModelError>(answer));
}

TEST(SystemLanguageModelTest, AScriptedModelStandsInForItsLifetime) {
    runtime::TestLoop loop;
    {
        test_support::ScopedLanguageModel scripted;
        // Two answers serve three requests: when they run out, the last is given again, so "c"
        // gets "two".
        scripted->answer({std::string("one"), std::string("two")});
        const auto model = SystemLanguageModel::defaultModel();
        EXPECT_TRUE(model.isAvailable());
        LanguageModelSession session(model, {}, {});
        auto first = session.respond("a");
        auto second = session.respond("b", GenerationOptions{0.5, 10});
        auto third = session.respond("c");
        loop.runUntilIdle();
        EXPECT_EQ(first.result().content, "one");
        EXPECT_EQ(second.result().content, "two");
        EXPECT_EQ(third.result().content, "two");
        ASSERT_EQ(scripted->requests().size(), 3u);
        // The options given with the second prompt reach the model unchanged.
        EXPECT_EQ(scripted->requests()[1].options, (GenerationOptions{0.5, 10}));
    }
    // Leaving the block takes the scripted model away, and the unavailable one is back.
    EXPECT_FALSE(SystemLanguageModel::defaultModel().isAvailable());
}

}  // namespace
}  // namespace platform::services
