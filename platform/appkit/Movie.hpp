#pragma once

// Our movie format, which needs no codec and draws alike on every machine:
// a folder holding `movie.json` ({"framesPerSecond": 12, "width": 32,
// "height": 32}) and its frames as PNG files, shown in the order of their
// names.

#include "platform/ui/Geometry.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

struct Movie {
    double framesPerSecond = 0;
    ui::Size size;
    std::vector<std::filesystem::path> frames;

    // None, with the reason in `error`, when the folder does not read as a movie.
    static std::optional<Movie> load(const std::filesystem::path& folder, std::string* error = nullptr);

    double duration() const { return frames.empty() ? 0 : double(frames.size()) / framesPerSecond; }
    // The frame shown at `seconds` from the start (the last one from the end on).
    std::size_t frameIndex(double seconds) const;
};

}  // namespace platform::appkit
