/*
 * Checks the small value types around the checker without running a check: status equality and
 * descriptions, counts by rule type, messages for error categories, pause expiry, and the capped
 * collection. Most tests compare plain values. The collection's operations are tasks, so its test
 * drives them on a test loop and applies a list of steps to one collection, each step starting
 * from the result of the step before.
 */
#include "Scribora/checking/CappedCollection.hpp"
#include "Scribora/checking/CheckerErrorMessage.hpp"
#include "Scribora/checking/CheckerStatus.hpp"
#include "Scribora/menu-bar/CheckingPauseState.hpp"

#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Scribora {
namespace {

using Category = MXCore::TextFieldError::Category;
using MXCore::TextFieldError;

TEST(CheckerStatusTests, EqualityComparesCaseAndPayloadsAndDescriptionsNameTheCase) {
    const ProposalCounts one{1, 0, 0, 0, 0};
    const ProposalCounts other{0, 0, 0, 0, 1};
    const std::vector<CheckerStatus> distinct = {
        CheckerStatus::proposals(one, {}),
        CheckerStatus::proposals(other, {}),
        CheckerStatus::proposals(one, one),
        CheckerStatus::error(TextFieldError(Category::connectionError, "offline")),
        CheckerStatus::error(TextFieldError(Category::invalidCredentials, "offline")),
        CheckerStatus::checking(),
        CheckerStatus::sentenceSplittingDone(),
        CheckerStatus::blocked(),
        CheckerStatus::appDisabled(),
        CheckerStatus::done(),
    };
    // Compares each pair in both orders and each status with itself. Entries 0 and 2 differ only
    // in the second set of counts, and entries 3 and 4 only in the error's category, so an
    // equality that skipped a payload would fail here.
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        for (std::size_t j = 0; j < distinct.size(); ++j) EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
    }
    EXPECT_EQ(CheckerStatus::proposals(one, {}), CheckerStatus::proposals(ProposalCounts{1, 0, 0, 0, 0}, {}));

    const std::vector<std::string> descriptions = {"Matches", "Checking", "Sentence Splitting Done, still Checking",
                                                   "Blocked", "Disabled", "Done"};
    // Entries 1 to 4 are left out: 1 and 2 are further proposals statuses, and an error's
    // description also carries its payload, which is checked separately below.
    const std::vector<CheckerStatus> described = {distinct[0], distinct[5], distinct[6],
                                                  distinct[7], distinct[8], distinct[9]};
    for (std::size_t i = 0; i < described.size(); ++i) EXPECT_EQ(described[i].description(), descriptions[i]);
    const auto error = TextFieldError(Category::connectionError, "offline");
    EXPECT_EQ(CheckerStatus::error(error).description(), "Error: " + error.description());
}

TEST(CheckerStatusTests, CountsSortKindsIntoTheirFieldsAndTheRestIntoOther) {
    ProposalCounts counts;
    for (const RuleType type : RuleType::allCases()) counts.add(type);
    counts.add(RuleType::grammar);
    // Each rule type is added once and grammar a second time, which makes the third field 2. The
    // last field collects the three kinds that have no field of their own. The total of 8 is seven
    // kinds plus the repeat.
    EXPECT_EQ(counts, (ProposalCounts{1, 1, 2, 1, 3}));
    EXPECT_EQ(counts.total(), 8);
}

TEST(CheckerErrorMessageTests, EachCategoryHasItsMessage) {
    const std::pair<Category, std::string> cases[] = {
        {Category::invalidCredentials, "Please log in again."},
        {Category::premiumNeeded, "Please log in again."},
        {Category::tooManyMistakes, "This text has too many mistakes to show them all."},
        {Category::inputTooLong, "This text is too long for Scribora to check."},
        {Category::cancelled, "Checking was stopped."},
        {Category::connectionError, "No connection. Checking resumes when you are back online."},
        {Category::tooManyRequests, "Access denied."},
        {Category::sessionLimitExceeded, "Your account is in use on too many devices."},
        {Category::invalidSession, "Your session has ended. Please log in again."},
        {Category::runtimeError, "Something went wrong. Please try again."},
        {Category::unspecific, "Something went wrong. Please try again."},
    };
    for (const auto& [category, message] : cases) {
        EXPECT_EQ(checkerErrorMessage(TextFieldError(category)), message) << MXCore::caseName(category);
    }
}

TEST(CheckingPauseStateTests, DescriptionsAndExpiry) {
    const auto now = std::chrono::system_clock::now();
    EXPECT_EQ(CheckingPauseState::notPaused().description(), "Not Paused");
    EXPECT_EQ(CheckingPauseState::pausedIndefinitely().description(), "Paused indefinitely");
    EXPECT_TRUE(CheckingPauseState::pausedUntil(now).description().starts_with("Paused until "));
    // The time's wording is left open; it is only required that something follows the prefix.
    EXPECT_GT(CheckingPauseState::pausedUntil(now).description().size(), std::string("Paused until ").size());
    // The end moment itself counts as expired, while one second before it the pause still holds.
    EXPECT_TRUE(CheckingPauseState::pausedUntil(now).hasExpired(now));
    EXPECT_FALSE(CheckingPauseState::pausedUntil(now + std::chrono::seconds(1)).hasExpired(now));
    EXPECT_FALSE(CheckingPauseState::pausedIndefinitely().hasExpired(now));
}

struct Entry {
    std::string id;
    int value = 0;
};

// The collection is taken by reference and used across suspensions, so it must outlive the task.
// Each insert is awaited before the next one starts, which fixes the order: 9 goes in last and
// stands in front.
platform::runtime::Task<void> insertDigits(CappedCollection<Entry>& collection) {
    for (char c = '0'; c <= '9'; ++c) {
        auto inserting = collection.insert({std::string(1, c), 0});
        co_await inserting;
    }
}

TEST(CappedCollectionTests, KeepsTheNewestTenAndFindsTheFrontmostOfAnIdentifier) {
    platform::runtime::TestLoop loop;
    std::vector<std::string> removed;
    // Called with each entry that leaves the collection, whether it was pushed out by a newer one
    // or removed on request, so `removed` lists both in the order they left.
    CappedCollection<Entry> collection(10, [&removed](Entry entry) -> platform::runtime::Task<void> {
        removed.push_back(entry.id);
        co_return;
    });
    // Runs one operation to its end before the caller looks at the collection. A failed ASSERT
    // leaves only this lambda, so the steps after it still run.
    auto run = [&loop](platform::runtime::Task<void> task) {
        loop.runUntilIdle();
        ASSERT_TRUE(task.isCompleted());
        task.result();
    };
    auto ids = [&collection] {
        std::string text;
        for (const Entry& entry : collection.items()) text += entry.id;
        return text;
    };

    struct Step {
        const char* what;
        std::function<platform::runtime::Task<void>()> action;
        std::string items;
        std::vector<std::string> removedSoFar;
    };
    // The order of the steps matters. Inserting "5" into the full collection does not replace the
    // older "5" but pushes out "1", so two entries share the identifier until remove("5") takes
    // the one in front. Nine entries are then left at indexes 0 to 8, which makes 9 the first
    // index past the end.
    const Step steps[] = {
        {"ten fit", [&] { return insertDigits(collection); }, "9876543210", {}},
        {"the eleventh evicts the oldest", [&] { return collection.insert({"a", 1}); }, "a987654321", {"0"}},
        {"a repeated identifier stands in front", [&] { return collection.insert({"5", 2}); }, "5a98765432", {"0", "1"}},
        {"removing by identifier takes only the first", [&] { return collection.remove("5"); }, "a98765432", {"0", "1", "5"}},
        {"an unknown identifier changes nothing", [&] { return collection.remove("z"); }, "a98765432", {"0", "1", "5"}},
        {"an index past the end changes nothing", [&] { return collection.removeAt(9); }, "a98765432", {"0", "1", "5"}},
        {"removing at an index", [&] { return collection.removeAt(0); }, "98765432", {"0", "1", "5", "a"}},
    };
    for (const Step& step : steps) {
        run(step.action());
        EXPECT_EQ(ids(), step.items) << step.what;
        EXPECT_EQ(removed, step.removedSoFar) << step.what;
    }
    ASSERT_TRUE(collection.item("5"));
    // Value 0 belongs to the "5" from insertDigits; the later one had value 2, so this shows that
    // the newer entry was the one removed.
    EXPECT_EQ(collection.item("5")->value, 0);
    EXPECT_FALSE(collection.item("a"));
    // Eight entries are left, but the capacity is the limit given at construction and not the
    // current size.
    EXPECT_EQ(collection.capacity(), 10u);
}

}  // namespace
}  // namespace Scribora
