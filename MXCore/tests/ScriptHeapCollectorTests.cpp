// When the engine's script garbage is collected: after the first check, then
// each time the process has grown by the budget since the last collection.
#include "MXCore/ScriptHeapCollector.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace MXCore {
namespace script_heap_collector_tests {

struct CollectorCase {
    const char* name;
    // Resident megabytes read after each piece of work.
    std::vector<std::size_t> resident;
    // Whether each piece of work ended in a collection.
    std::vector<bool> collected;
};

TEST(ScriptHeapCollector, CollectsAfterTheFirstWorkAndOnGrowthBeyondTheBudget) {
    const std::vector<CollectorCase> cases = {
        {"the set-up's garbage goes at once", {400}, {true}},
        {"growth within the budget waits", {400, 420, 432}, {true, false, false}},
        {"growth beyond the budget collects", {400, 420, 433, 440}, {true, false, true, false}},
        // Pages a collection frees may stay with the process: growth counts from after it.
        {"counted from after the collection", {400, 433, 460, 466}, {true, true, false, true}},
        // The process shrank (another part freed memory): the budget counts from there.
        {"counted from the smallest figure", {400, 350, 380, 383}, {true, false, false, true}},
    };
    for (const auto& c : cases) {
        std::size_t reading = 0;
        std::size_t next = 0;
        int collections = 0;
        ScriptHeapCollector collector(
            [&] { ++collections; },
            [&] {
                // Each collection reads once more: it sees the figure of the same work.
                return (reading = c.resident[next]) << 20;
            },
            std::size_t{32} << 20);
        for (std::size_t work = 0; work < c.resident.size(); ++work) {
            next = work;
            EXPECT_EQ(collector.afterWork(), c.collected[work]) << c.name << ", work " << work << " at " << reading;
        }
        int expected = 0;
        for (bool collected : c.collected) expected += collected ? 1 : 0;
        EXPECT_EQ(collections, expected) << c.name;
    }
}

TEST(ScriptHeapCollector, ReadsThisProcessesResidentMemory) {
    const std::size_t before = ScriptHeapCollector::processResidentBytes();
    std::vector<char> touched(std::size_t{64} << 20, 1);
    const std::size_t after = ScriptHeapCollector::processResidentBytes();
    EXPECT_GT(before, 0u);
    EXPECT_GE(after, before + (std::size_t{48} << 20)) << "64 MB touched";
    EXPECT_EQ(touched[touched.size() / 2], 1);
}

}  // namespace script_heap_collector_tests
}  // namespace MXCore
