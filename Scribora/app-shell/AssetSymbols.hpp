#pragma once

// One symbol per asset of the catalogue: the asset's name and the bundle
// that holds it (always the main application bundle). Views turn a symbol
// into a colour or image of the view layer, which looks the name up in the
// installed catalogue:
//
//   ColorResource::colorTextDefault().color()   ImageResource::iconCheck().image()

#include "platform/foundation/Bundle.hpp"
#include "platform/ui/View.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace Scribora {

// The bundle holding the application's code and resources, resolved once.
const platform::foundation::Bundle& resourceBundle();

// Loads the catalogue of resourceBundle() into the view layer; done once at
// start-up, before the first view is drawn.
void installAssetCatalogue();

struct ColorResource {
    std::string name;
    platform::foundation::Bundle bundle;

    platform::ui::Color color() const { return platform::ui::Color::asset(name); }
    bool operator==(const ColorResource& other) const {
        return name == other.name && bundle.bundlePath() == other.bundle.bundlePath();
    }

#define SCRIBORA_COLOR_ASSET(accessor, assetName) static const ColorResource& accessor();
#define SCRIBORA_IMAGE_ASSET(accessor, assetName)
#include "Scribora/app-shell/AssetSymbols.inc"
#undef SCRIBORA_COLOR_ASSET
#undef SCRIBORA_IMAGE_ASSET
};

struct ImageResource {
    std::string name;
    platform::foundation::Bundle bundle;

    platform::ui::View image() const { return platform::ui::Image(name); }
    bool operator==(const ImageResource& other) const {
        return name == other.name && bundle.bundlePath() == other.bundle.bundlePath();
    }

#define SCRIBORA_COLOR_ASSET(accessor, assetName)
#define SCRIBORA_IMAGE_ASSET(accessor, assetName) static const ImageResource& accessor();
#include "Scribora/app-shell/AssetSymbols.inc"
#undef SCRIBORA_COLOR_ASSET
#undef SCRIBORA_IMAGE_ASSET
};

// Every symbol, in catalogue order.
const std::vector<const ColorResource*>& allColorResources();
const std::vector<const ImageResource*>& allImageResources();

}  // namespace Scribora

template <>
struct std::hash<Scribora::ImageResource> {
    std::size_t operator()(const Scribora::ImageResource& resource) const noexcept {
        // The name, then the bundle.
        std::size_t seed = std::hash<std::string>()(resource.name);
        const auto bundleHash = std::hash<std::string>()(resource.bundle.bundlePath().string());
        return seed ^ (bundleHash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }
};
