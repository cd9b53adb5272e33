#pragma once

// The engine context's garbage, collected by us. The script engine frees old
// objects only from timers of a run loop, and the engine thread runs none:
// without this, the garbage of every check stays until the process ends.

#include <cstddef>
#include <functional>
#include <optional>

namespace MXCore {

class ScriptHeapCollector {
public:
    using Collect = std::function<void()>;
    using ResidentBytes = std::function<std::size_t()>;

    // A collection takes some ten milliseconds: one per this much growth costs
    // a check of a short text nothing, and an edit's re-check of a long one little.
    static constexpr std::size_t kDefaultBudget = std::size_t{16} << 20;

    explicit ScriptHeapCollector(Collect collect, ResidentBytes residentBytes = processResidentBytes,
                                 std::size_t budget = kDefaultBudget);

    // After a piece of engine work: collects after the first, then once the
    // process has grown by the budget since the last collection (or since it
    // was smallest). True when it collected.
    bool afterWork();

    // This process's resident memory, in bytes (0 when it cannot be read).
    static std::size_t processResidentBytes();

private:
    Collect collect_;
    ResidentBytes residentBytes_;
    std::size_t budget_;
    std::optional<std::size_t> baseline_;
};

}  // namespace MXCore
