/*
 * Writes whole lines to standard output under one lock, so lines from concurrent callers don't
 * mix.
 */
#include "event-tracker/ConsoleOutput.hpp"

#include <cstdio>
#include <mutex>

namespace ZizOrevevu {

void printLine(std::string_view line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace ZizOrevevu
