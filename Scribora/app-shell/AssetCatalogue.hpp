#pragma once

// The application's asset catalogue: colours with a light and a dark value
// and small drawn images, read from Assets.json in the resources of the
// bundle that holds them. Lookups of a name the catalogue lacks answer none.
//
// An image is a box "size" and layers drawn in order, each filled (or stroked
// with "stroke" as the line width) in "color": a "shape" of rect, roundedRect
// (with "radius"), circle, ellipse or capsule in "rect", or a closed polygon or
// open polyline through "points".

#include "platform/foundation/Bundle.hpp"
#include "platform/ui/Assets.hpp"
#include "platform/ui/Color.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class AssetCatalogue {
public:
    static constexpr const char* kFileName = "Assets.json";

    // None when the file is missing or not a catalogue.
    static std::optional<AssetCatalogue> load(const std::filesystem::path& file);
    // The catalogue of `bundle` (empty, with a log line, when it has none).
    static AssetCatalogue ofBundle(const platform::foundation::Bundle& bundle);

    std::optional<platform::ui::RGBA> color(const std::string& name, platform::ui::ColorScheme scheme) const;
    std::optional<platform::ui::ImageAsset> image(const std::string& name) const;
    std::vector<std::string> colorNames() const;
    std::vector<std::string> imageNames() const;

    // Makes this catalogue the one the view layer resolves asset colours and
    // images from.
    void installInViewLayer() const;

private:
    struct ColorValue {
        platform::ui::RGBA light, dark;
    };
    std::map<std::string, ColorValue> colors_;
    std::map<std::string, platform::ui::ImageAsset> images_;
};

// "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<platform::ui::RGBA> parseHexColor(const std::string& text);

}  // namespace Scribora
