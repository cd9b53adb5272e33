// Renders a named preview to a PNG file.
//
//   render-preview --list
//   render-preview NAME OUT.png [--scale N] [--dark]

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

using namespace platform::ui;

namespace {

int usage() {
    std::fprintf(stderr, "usage: render-preview --list | NAME OUT.png [--scale N] [--dark]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The application's resources stand in for the main bundle's, as in the app.
    if (auto resources = platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES)) {
        platform::foundation::Bundle::setMain(std::move(*resources));
    }
    Scribora::installAssetCatalogue();
    Scribora::installLocalizedStringsInViewLayer();

    auto& registry = PreviewRegistry::shared();
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& name : registry.names()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc < 3) return usage();
    std::string name = argv[1], out = argv[2];
    double scale = 1;
    bool dark = false;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dark") {
            dark = true;
        } else if (arg == "--scale" && i + 1 < argc) {
            scale = std::atof(argv[++i]);
            // Written so that a scale that is not a number is refused too.
            if (!(scale > 0 && scale <= 8)) return usage();
        } else {
            return usage();
        }
    }
    const Preview* preview = registry.find(name);
    if (!preview) {
        std::fprintf(stderr, "render-preview: no preview named \"%s\" (try --list)\n", name.c_str());
        return 1;
    }
    // A preview drawn a while into its animations runs them on a virtual clock.
    std::optional<platform::runtime::TestLoop> loop;
    if (preview->settle > platform::runtime::Duration::zero()) loop.emplace();
    EnvironmentValues env;
    env.colorScheme = dark ? ColorScheme::dark : preview->colorScheme;
    ViewHost host(preview->body, preview->size, env);
    if (preview->size.width <= 0 || preview->size.height <= 0) host.sizeToFit();
    if (preview->prepare) preview->prepare(host);
    if (loop) {
        host.update();
        loop->runUntilIdle();
        loop->advance(preview->settle);
    }
    if (!host.writePNG(out, scale)) {
        std::fprintf(stderr, "render-preview: cannot write %s\n", out.c_str());
        return 1;
    }
    Size size = host.size();
    std::printf("%s: %gx%g points at scale %g\n", out.c_str(), size.width, size.height, scale);
    return 0;
}
