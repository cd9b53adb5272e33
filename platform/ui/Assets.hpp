#pragma once

#include "platform/ui/Color.hpp"
#include "platform/ui/Shape.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

// One filled or stroked outline of a drawn image, in the image's own box.
struct ImageLayer {
    Path path;
    RGBA color{0, 0, 0, 1};
    std::optional<double> strokeWidth;  // none: filled
};

class DrawingContext;  // ImageDrawing.hpp

// Draws an image made by code into `bounds` (its box of `size` points) each
// time it is drawn; answers whether it drew.
using ImageDrawingHandler = std::function<bool(DrawingContext& context, Rect bounds)>;

// An image of the application's catalogue (a PNG file, a built-in symbol, or
// outlines drawn in a box of `size` points) or one drawn by code.
struct ImageAsset {
    Size size{16, 16};
    std::string pngFile;
    std::string symbolName;
    std::vector<ImageLayer> layers;
    ImageDrawingHandler drawingHandler;  // drawn after the layers
    bool isTemplate = false;  // drawn in the foreground colour unless the view asks otherwise
    // An animated picture: its frames, each shown for frameDuration seconds
    // in turn; empty for a still one.
    std::vector<ImageAsset> frames;
    double frameDuration = 0;
};

// The app shell fills this with its asset catalogue; none for an unknown name.
using AssetImageResolver = std::function<std::optional<ImageAsset>(const std::string& name)>;
void setAssetImageResolver(AssetImageResolver resolver);
std::optional<ImageAsset> resolveAssetImage(const std::string& name);

// The built-in symbols: a small set drawn as outlines in a unit box.
bool isSystemSymbol(const std::string& name);
std::vector<std::string> systemSymbolNames();
// The symbol's outlines fitted into `box`; filled unless `stroked` says so.
struct SymbolOutline {
    Path path;
    bool stroked = false;
    double strokeWidthFraction = 0;  // of the box's width
    bool knockout = false;           // cuts the outlines drawn before it
};
std::vector<SymbolOutline> systemSymbolOutlines(const std::string& name, Rect box);

}  // namespace platform::ui
