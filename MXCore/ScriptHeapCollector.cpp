#include "MXCore/ScriptHeapCollector.hpp"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace MXCore {

ScriptHeapCollector::ScriptHeapCollector(Collect collect, ResidentBytes residentBytes, std::size_t budget)
    : collect_(std::move(collect)), residentBytes_(std::move(residentBytes)), budget_(budget) {}

bool ScriptHeapCollector::afterWork() {
    const std::size_t resident = residentBytes_();
    // The first work set the engine up (harper's linter, the dictionaries),
    // which leaves more garbage than any check: it is collected at once.
    if (baseline_ && resident < *baseline_) baseline_ = resident;
    if (baseline_ && resident - *baseline_ <= budget_) return false;
    collect_();
    // Freed pages may stay with the process: growth counts from here.
    baseline_ = residentBytes_();
    return true;
}

std::size_t ScriptHeapCollector::processResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long size = 0;
    unsigned long resident = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &size, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace MXCore
