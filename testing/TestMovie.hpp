#pragma once

// A movie folder in our own format for player tests: every frame shows its
// colour in the middle half of its width and black in the outer quarters,
// so a render tells which frame it shows and how it was cropped.

#include "platform/ui/Render.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace test_support {

inline void writeTestMovie(const std::filesystem::path& folder, double framesPerSecond, int width, int height,
                           const std::vector<platform::ui::Bitmap::Pixel>& frameColors) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "movie.json") << "{\"framesPerSecond\": " << framesPerSecond << ", \"width\": " << width
                                         << ", \"height\": " << height << "}";
    for (std::size_t i = 0; i < frameColors.size(); ++i) {
        platform::ui::Bitmap frame;
        frame.width = width;
        frame.height = height;
        frame.pixels.resize(std::size_t(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool middle = x >= width / 4 && x < width - width / 4;
                const auto c = middle ? frameColors[i] : platform::ui::Bitmap::Pixel{0, 0, 0, 255};
                auto* p = &frame.pixels[(std::size_t(y) * width + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        char name[32];
        std::snprintf(name, sizeof name, "frame-%03zu.png", i);
        frame.writePNG((folder / name).string());
    }
}

}  // namespace test_support
