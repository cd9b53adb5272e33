#pragma once

#include "platform/ui/Color.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {

// Pixels of a render, 8-bit RGBA rows, not premultiplied.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    Pixel at(int x, int y) const;
    bool writePNG(const std::string& path) const;
    std::vector<std::uint8_t> pngData() const;
};

}  // namespace platform::ui
