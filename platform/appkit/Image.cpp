/*
 * Makes images from the catalogue, from code or from a symbol name, and turns them into something
 * drawable. drawing() gives an asset, view() a view. Both tell the kinds apart by isSymbol, the
 * name and the asset, which the factories fill in.
 */
#include "platform/appkit/Image.hpp"

namespace platform::appkit {

std::optional<Image> Image::named(const std::string& name) {
    auto asset = ui::resolveAssetImage(name);
    if (!asset) return std::nullopt;
    Image image;
    image.name = name;
    image.size = asset->size;
    image.isTemplate = asset->isTemplate;
    image.asset = std::move(asset);
    return image;
}

Image Image::drawn(ui::Size size, ui::ImageDrawingHandler handler) {
    Image image;
    image.size = size;
    ui::ImageAsset asset;
    asset.size = size;
    asset.drawingHandler = std::move(handler);
    image.asset = std::move(asset);
    return image;
}

std::optional<ui::ImageAsset> Image::drawing() const {
    if (asset) return asset;
    if (!isSymbol) return std::nullopt;
    ui::ImageAsset symbol;
    symbol.size = size;
    symbol.symbolName = name;
    symbol.isTemplate = isTemplate;
    return symbol;
}

ui::View Image::view() const {
    // Tested before the name, because a symbol has a name too and would otherwise be looked up in
    // the catalogue.
    if (isSymbol) return ui::SystemImage(name);
    // A catalogue image follows the catalogue (light and dark); others draw themselves.
    if (!name.empty()) return ui::Image(name);
    if (asset) return ui::Image(*asset);
    ui::ImageAsset nothing;
    nothing.size = size;
    return ui::Image(nothing);
}

std::optional<Image> Image::systemSymbol(const std::string& name) {
    if (!ui::isSystemSymbol(name)) return std::nullopt;
    // The size stays at its default of 16 by 16, and drawing() passes that on to the symbol's
    // asset.
    Image image;
    image.name = name;
    image.isTemplate = true;
    image.isSymbol = true;
    return image;
}

}  // namespace platform::appkit
