#pragma once

// What every harness runs in: a root folder of its own (settings, caches,
// logs and sockets stay out of the user's), made once per process.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzing {

inline std::filesystem::path& temporaryHomeStorage() {
    static std::filesystem::path home;
    return home;
}

// Made on first use and removed when the process ends normally.
inline const std::filesystem::path& temporaryHome() {
    auto& home = temporaryHomeStorage();
    if (home.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "scribora-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        ::setenv("SCRIBORA_HOME", pattern.c_str(), 1);
        home = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(temporaryHomeStorage(), ignored);
        });
    }
    return home;
}

}  // namespace fuzzing
