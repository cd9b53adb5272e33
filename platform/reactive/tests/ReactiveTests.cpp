/*
 * Exercises subjects, published properties and operators by sending values and comparing what the
 * subscribers collected. Tests of timed or posted delivery create a TestLoop first and move its
 * virtual time by hand, so they check exact milliseconds without really waiting. Subscriptions are
 * kept in local variables because dropping one would end it.
 */
#include "platform/reactive/Combine.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::reactive;
using platform::runtime::TestLoop;
using namespace std::chrono_literals;

namespace {

TEST(Published, SubscriberSeesCurrentValueThenChangesAndReadsTheOldValueInside) {
    Published<int> count(1);
    std::vector<std::pair<int, int>> seen;  // (delivered, property at that time)
    auto subscription = count.sink([&](const int& value) { seen.push_back({value, count.get()}); });
    count = 2;
    // The second pair shows the order inside set: 2 is delivered while the property still reads 1.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
    EXPECT_EQ(count.get(), 2);
}

TEST(Published, OwnerAnnouncesChangeBeforeTheValueChanges) {
    struct Model : ObservableObject {
        Published<std::string> title{*this, "a"};
    } model;
    std::vector<std::string> titlesAtWillChange;
    auto subscription = model.objectWillChange().sink([&](const Unit&) { titlesAtWillChange.push_back(model.title); });
    model.title = "b";
    EXPECT_EQ(titlesAtWillChange, std::vector<std::string>{"a"});
}

TEST(Published, CancelledOrReleasedSubscriptionGetsNothingMore) {
    Published<int> value(0);
    int calls = 0;
    {
        // The bag is destroyed at the end of this block and ends the subscription, so the change
        // to 2 goes uncounted.
        CancellableSet bag;
        value.sink([&](const int&) { ++calls; }).store(bag);
        value = 1;
    }
    value = 2;
    EXPECT_EQ(calls, 2);  // initial + first change
}

TEST(Operators, MapFilterDropFirstAndRemoveDuplicates) {
    PassthroughSubject<int> subject;
    std::vector<std::string> out;
    auto subscription = subject.publisher()
                            .dropFirst()
                            .filter([](const int& v) { return v >= 0; })
                            .removeDuplicates()
                            .map([](const int& v) { return std::to_string(v); })
                            .sink([&](const std::string& v) { out.push_back(v); });
    // dropFirst takes the 9. The filter removes -1 before removeDuplicates sees it, so the 1 after
    // it still counts as a repeat of the earlier 1.
    for (int v : {9, 1, 1, -1, 1, 2, 2, 3}) subject.send(v);
    EXPECT_EQ(out, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Operators, RemoveDuplicatesWithPredicate) {
    PassthroughSubject<std::string> subject;
    std::vector<std::string> out;
    auto subscription =
        subject.publisher()
            .removeDuplicates([](const std::string& a, const std::string& b) { return a.size() == b.size(); })
            .sink([&](const std::string& v) { out.push_back(v); });
    // Only lengths are compared: b repeats the length of a, dd that of cc, and e passes because
    // the last delivered value, cc, is longer.
    for (auto v : {"a", "b", "cc", "dd", "e"}) subject.send(v);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "cc", "e"}));
}

TEST(Operators, DebounceDeliversTheLastOfABurstOnce) {
    TestLoop loop;
    PassthroughSubject<int> subject;
    std::vector<int> out;
    auto subscription = subject.publisher().debounce(10ms).sink([&](const int& v) { out.push_back(v); });
    subject.send(1);
    loop.advance(5ms);
    subject.send(2);
    loop.advance(5ms);
    subject.send(3);
    // The 3 was sent at 10 ms and is due at 20 ms. This step reaches 19 ms, and the next
    // millisecond triggers the delivery.
    loop.advance(9ms);
    EXPECT_TRUE(out.empty());
    loop.advance(1ms);
    EXPECT_EQ(out, std::vector<int>{3});
    loop.advance(1s);
    EXPECT_EQ(out, std::vector<int>{3});
}

TEST(Operators, CancelledDebounceNeverDelivers) {
    TestLoop loop;
    PassthroughSubject<int> subject;
    int calls = 0;
    auto subscription = subject.publisher().debounce(10ms).sink([&](const int&) { ++calls; });
    subject.send(1);
    subscription.cancel();
    loop.advance(1s);
    EXPECT_EQ(calls, 0);
    // The count shows that cancelling removed the timer itself, rather than leaving it to fire and
    // be ignored.
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST(Operators, ThrottleDeliversFirstAtOnceThenOnePerInterval) {
    TestLoop loop;
    struct Case {
        bool latest;
        std::vector<int> expected;
    };
    // The 1 goes out at 0 ms. The 2, 3 and 4 arrive at 10 ms, inside the interval, and share one
    // timer due at 100 ms, which delivers 4 when the latest is wanted and 2 otherwise.
    for (const auto& c : {Case{true, {1, 4}}, Case{false, {1, 2}}}) {
        PassthroughSubject<int> subject;
        std::vector<int> out;
        auto subscription =
            subject.publisher().throttle(100ms, c.latest).sink([&](const int& v) { out.push_back(v); });
        subject.send(1);
        loop.advance(10ms);
        subject.send(2);
        subject.send(3);
        subject.send(4);
        loop.advance(200ms);
        EXPECT_EQ(out, c.expected) << "latest=" << c.latest;
    }
}

TEST(Operators, ReceiveOnMainDeliversOnTheNextPassNotSynchronously) {
    TestLoop loop;
    PassthroughSubject<int> subject;
    std::vector<int> out;
    auto subscription = subject.publisher().receiveOnMain().sink([&](const int& v) { out.push_back(v); });
    subject.send(7);
    // Still empty because send only posted a task; the loop has to run before the value arrives.
    EXPECT_TRUE(out.empty());
    loop.runUntilIdle();
    EXPECT_EQ(out, std::vector<int>{7});
}

TEST(Operators, MergeAndCombineLatest) {
    PassthroughSubject<int> a, b;
    CurrentValueSubject<std::string> c("x");
    std::vector<int> merged;
    std::vector<std::string> combined;
    auto m = merge(a.publisher(), b.publisher()).sink([&](const int& v) { merged.push_back(v); });
    // The subject c replays x on subscribing, but nothing is emitted until a has a value too. So
    // the first result is 1x, and the 2 sent through b plays no part.
    auto cl = combineLatest(a.publisher(), c.publisher()).sink([&](const std::tuple<int, std::string>& t) {
        combined.push_back(std::to_string(std::get<0>(t)) + std::get<1>(t));
    });
    a.send(1);
    b.send(2);
    c.send("y");
    a.send(3);
    EXPECT_EQ(merged, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(combined, (std::vector<std::string>{"1x", "1y", "3y"}));
}

TEST(Subjects, SubscriberMayCancelItselfDuringDelivery) {
    PassthroughSubject<int> subject;
    int first = 0, second = 0;
    // Declared before subscribing so that the callback can capture it by reference and cancel the
    // subscription it belongs to.
    Cancellable self;
    self = subject.sink([&](const int&) {
        ++first;
        self.cancel();
    });
    auto other = subject.sink([&](const int&) { ++second; });
    // Delivery runs over a snapshot, so the first subscriber removing itself does not make the
    // second miss this value.
    subject.send(1);
    subject.send(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(Published, AssignForwardsValues) {
    CurrentValueSubject<int> source(3);
    Published<int> target(0);
    auto subscription = assign(source.publisher(), target);
    // Already 3 before anything is sent, because the source replays its value when assign
    // subscribes.
    EXPECT_EQ(target.get(), 3);
    source.send(4);
    EXPECT_EQ(target.get(), 4);
}

}  // namespace
