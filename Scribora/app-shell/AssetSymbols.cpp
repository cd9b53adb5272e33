#include "Scribora/app-shell/AssetSymbols.hpp"

#include "Scribora/app-shell/AssetCatalogue.hpp"

namespace Scribora {

const platform::foundation::Bundle& resourceBundle() {
    static const platform::foundation::Bundle bundle = platform::foundation::Bundle::main();
    return bundle;
}

void installAssetCatalogue() { AssetCatalogue::ofBundle(resourceBundle()).installInViewLayer(); }

#define SCRIBORA_COLOR_ASSET(accessor, assetName)                          \
    const ColorResource& ColorResource::accessor() {                       \
        static const ColorResource resource{assetName, resourceBundle()}; \
        return resource;                                                   \
    }
#define SCRIBORA_IMAGE_ASSET(accessor, assetName)                          \
    const ImageResource& ImageResource::accessor() {                       \
        static const ImageResource resource{assetName, resourceBundle()}; \
        return resource;                                                   \
    }
#include "Scribora/app-shell/AssetSymbols.inc"
#undef SCRIBORA_COLOR_ASSET
#undef SCRIBORA_IMAGE_ASSET

const std::vector<const ColorResource*>& allColorResources() {
    static const std::vector<const ColorResource*> all{
#define SCRIBORA_COLOR_ASSET(accessor, assetName) &ColorResource::accessor(),
#define SCRIBORA_IMAGE_ASSET(accessor, assetName)
#include "Scribora/app-shell/AssetSymbols.inc"
#undef SCRIBORA_COLOR_ASSET
#undef SCRIBORA_IMAGE_ASSET
    };
    return all;
}

const std::vector<const ImageResource*>& allImageResources() {
    static const std::vector<const ImageResource*> all{
#define SCRIBORA_COLOR_ASSET(accessor, assetName)
#define SCRIBORA_IMAGE_ASSET(accessor, assetName) &ImageResource::accessor(),
#include "Scribora/app-shell/AssetSymbols.inc"
#undef SCRIBORA_COLOR_ASSET
#undef SCRIBORA_IMAGE_ASSET
    };
    return all;
}

}  // namespace Scribora
