#pragma once

#include "platform/ui/Assets.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/View.hpp"

#include <optional>
#include <string>

namespace platform::appkit {

// An image as windows and status items hold it: an asset of the application's
// catalogue, a built-in symbol, an image drawn by code, or an empty image of a size.
struct Image {
    std::string name;  // asset or symbol name; empty for drawn and empty images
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
    // An image of `size` points that `handler` draws each time it is drawn.
    static Image drawn(ui::Size size, ui::ImageDrawingHandler handler);

    bool isEmpty() const { return name.empty() && !asset; }
    // What draws it: its asset, a symbol as an asset, or none for an empty image.
    std::optional<ui::ImageAsset> drawing() const;
    // The image as a view of the view layer, at its own size.
    ui::View view() const;
    bool operator==(const Image& other) const {
        return name == other.name && size == other.size && isTemplate == other.isTemplate &&
               isSymbol == other.isSymbol;
    }
};

}  // namespace platform::appkit
