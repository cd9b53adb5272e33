#pragma once

#include "platform/ui/Assets.hpp"
#include "platform/ui/Geometry.hpp"

#include <optional>
#include <string>

namespace platform::appkit {

// An image as windows and status items hold it: an asset of the application's
// catalogue, a built-in symbol, or an empty image of a size.
struct Image {
    std::string name;  // asset or symbol name; empty for an empty image
    ui::Size size{16, 16};
    bool isTemplate = false;
    bool isSymbol = false;
    std::optional<ui::ImageAsset> asset;

    // The catalogue's image of that name (through the asset resolver), or none.
    static std::optional<Image> named(const std::string& name);
    // A built-in symbol, or none for an unknown symbol name.
    static std::optional<Image> systemSymbol(const std::string& name);
    static Image empty(ui::Size size) {
        Image image;
        image.size = size;
        return image;
    }

    bool isEmpty() const { return name.empty(); }
    bool operator==(const Image& other) const {
        return name == other.name && size == other.size && isTemplate == other.isTemplate &&
               isSymbol == other.isSymbol;
    }
};

}  // namespace platform::appkit
