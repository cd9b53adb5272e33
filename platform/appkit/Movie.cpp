/*
 * Reads a movie folder into a frame rate, a size and a sorted list of frame paths, and maps a time
 * to a frame. A loaded movie has positive, finite numbers and at least one frame, which callers
 * rely on when they divide by the size or index the frames. The PNG files are listed but not
 * opened.
 */
#include "platform/appkit/Movie.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace platform::appkit {

std::optional<Movie> Movie::load(const std::filesystem::path& folder, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<Movie> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return fail("not a folder");
    std::ifstream in(folder / "movie.json");
    if (!in) return fail("no movie.json");
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("movie.json is not a JSON object");
    auto number = [&](const char* key) -> std::optional<double> {
        auto it = json.find(key);
        if (it == json.end() || !it->is_number()) return std::nullopt;
        double v = it->get<double>();
        return std::isfinite(v) && v > 0 ? std::optional<double>(v) : std::nullopt;
    };
    auto fps = number("framesPerSecond"), width = number("width"), height = number("height");
    if (!fps || !width || !height) return fail("movie.json needs positive framesPerSecond, width and height");

    Movie movie{*fps, {*width, *height}, {}};
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".png") movie.frames.push_back(entry.path());
    if (movie.frames.empty()) return fail("no frames");
    // Directory order is unspecified. Names compare as text, so frame10.png sorts before
    // frame2.png unless the numbers have leading zeros.
    std::sort(movie.frames.begin(), movie.frames.end());
    return movie;
}

std::size_t Movie::frameIndex(double seconds) const {
    if (frames.empty()) return 0;
    // The small addition absorbs rounding: 0.29 s at 100 frames per second computes to
    // 28.999999999999996, which would show frame 28 instead of 29.
    const double index = std::floor(std::max(0.0, seconds) * framesPerSecond + 1e-9);
    return std::min(frames.size() - 1, std::size_t(index));
}

}  // namespace platform::appkit
