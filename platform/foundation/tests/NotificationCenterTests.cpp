/*
 * Adds observers to a notification center, posts to it and checks what arrives, in which order and
 * on which thread. Plain observers run inside the post call itself, while one registered with an
 * executor runs once the test loop is pumped. An observation lasts only as long as its token, so
 * the tests keep tokens in locals even where they never read them.
 */
#include "platform/foundation/NotificationCenter.hpp"

#include "platform/runtime/TestLoop.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace platform::foundation;
using platform::runtime::Executor;
using platform::runtime::TestLoop;
using ::testing::ElementsAre;

TEST(NotificationCenterTest, ObserversGetTheNamesAndObjectsTheyAskedFor) {
    NotificationCenter center;
    int first = 0, second = 0;
    std::vector<std::string> seen;
    auto byName = center.addObserver("didChange", nullptr, [&](const Notification& n) { seen.push_back("name:" + n.name); });
    auto byObject = center.addObserver("didChange", &first, [&](const Notification&) { seen.push_back("first"); });
    auto everything = center.addObserver(std::nullopt, nullptr, [&](const Notification& n) { seen.push_back("any:" + n.name); });

    center.post("didChange", &first);
    center.post("didChange", &second);
    center.post("other");
    // The first post matches all three observers, which run in the order they were added. The
    // second carries another object and skips the one bound to `first`; "other" reaches just the
    // observer without a name.
    EXPECT_THAT(seen, ElementsAre("name:didChange", "first", "any:didChange", "name:didChange", "any:didChange",
                                  "any:other"));
}

TEST(NotificationCenterTest, PostDeliversOnThePostersThreadBeforeItReturnsWithTheUserInfo) {
    NotificationCenter center;
    std::thread::id deliveredOn;
    std::optional<int> index;
    auto token = center.addObserver("focus", nullptr, [&](const Notification& n) {
        deliveredOn = std::this_thread::get_id();
        if (const int* value = n.value<int>("index")) index = *value;
    });
    std::thread poster([&] { center.post("focus", nullptr, {{"index", 3}, {"label", std::string("x")}}); });
    // The id has to be read before the join, since a joined thread reports the default id.
    const auto posterId = poster.get_id();
    poster.join();
    EXPECT_EQ(deliveredOn, posterId);
    EXPECT_EQ(index, 3);
}

TEST(NotificationCenterTest, AnEndedTokenGetsNothingEvenWhenEndedDuringADelivery) {
    NotificationCenter center;
    int firstCalls = 0, secondCalls = 0;
    // Declared ahead of `first` so that its callback can capture a token that is filled in later.
    ObserverToken second;
    auto first = center.addObserver("tick", nullptr, [&](const Notification&) {
        ++firstCalls;
        second.cancel();
    });
    second = center.addObserver("tick", nullptr, [&](const Notification&) { ++secondCalls; });

    center.post("tick");
    { auto ended = std::move(first); }
    // The moved-to token died with its block, so this post leaves firstCalls at 1.
    center.post("tick");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenterTest, AnObserverWithAnExecutorGetsItOnALaterPassAndPublishersFilter) {
    TestLoop loop;
    NotificationCenter center;
    int object = 0;
    int queued = 0;
    std::vector<const void*> published;
    auto token = center.addObserver("screens", nullptr, [&](const Notification&) { ++queued; }, &Executor::main());
    auto subscription = center.publisher("screens", &object).sink([&](const Notification& n) { published.push_back(n.object); });

    center.post("screens", &object);
    center.post("screens", nullptr);
    EXPECT_EQ(queued, 0);
    // The publisher delivers during the post, and the null object of the second post does not
    // match &object.
    EXPECT_THAT(published, ElementsAre(&object));
    loop.runUntilIdle();
    EXPECT_EQ(queued, 2);
}

}  // namespace
