// render-overlay: checks the focused editor of an accessibility fixture
// through the checking pipeline (the engine bundle beside the tool) and draws
// the editor's window with the application's underline windows over it, as
// the user would see them.
//
//   render-overlay --fixture FILE OUT.png [--scale N]
//
// It prints one line per drawn underline: the match's rule, its kind and its
// rectangles in global screen coordinates (top-left origin). Runs on the
// virtual clock, so a check takes no longer than the engine needs.

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/overlay-views/OverlayWindowController.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/DesktopDrawing.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;
namespace desktop = platform::desktop;
using platform::accessibility::AXUIElement;

constexpr double kMargin = 20;

int usage() {
    std::fprintf(stderr, "usage: render-overlay --fixture FILE OUT.png [--scale N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> fixture;
    std::optional<std::string> out;
    double scale = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--fixture" && index + 1 < argc) {
            fixture = argv[++index];
        } else if (argument == "--scale" && index + 1 < argc) {
            scale = std::atof(argv[++index]);
            if (!(scale > 0 && scale <= 8)) return usage();
        } else if (!out && !argument.starts_with("--")) {
            out = argument;
        } else {
            return usage();
        }
    }
    if (!fixture || !out) return usage();

    // The application's resources stand in for the main bundle's: assets and strings.
    if (auto resources = platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES)) {
        platform::foundation::Bundle::setMain(std::move(*resources));
    }
    Scribora::installAssetCatalogue();

    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    desktop::ProcessId pid = 0;
    try {
        pid = desktop::loadFixture(simulated, *fixture);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "render-overlay: %s\n", error.what());
        return 1;
    }
    const auto focused = simulated.focusedElement(pid);
    if (!focused) {
        std::fprintf(stderr, "render-overlay: the fixture has no focused element\n");
        return 1;
    }
    const std::string bundleID = simulated.bundleIdentifier(pid).value_or("");
    const AXUIElement element = AXUIElement::forNode(*focused);

    // The pipeline checks what the accessibility monitor has focused: the
    // fixture's application, brought to the front.
    simulated.activate(pid);
    auto& accessibility = Scribora::AXMonitor::shared();
    loop.advance(700ms);
    if (!accessibility.focus.get() || !accessibility.focus.get()->textFieldIdentifier) {
        std::fprintf(stderr, "render-overlay: the focused element cannot be checked\n");
        return 1;
    }
    auto& checker = Scribora::Checker::shared();
    auto loading = checker.loadProposals(true, bundleID);
    loop.runUntilIdle();
    if (const auto& status = checker.status.get(); !status.is(Scribora::CheckerStatus::Case::proposals) &&
                                                    !status.is(Scribora::CheckerStatus::Case::done)) {
        std::fprintf(stderr, "render-overlay: the check failed (%s)\n", status.description().c_str());
        return 1;
    }

    // The overlay follows the editor of the focused field, as in the application.
    ScreenOverlay::FocusElementGeometry::shared().start(
        [bundleID, element] { return Scribora::editorElement(bundleID, element); });
    Scribora::OverlayWindowController controller(Scribora::appLogger("OverlayWindowController"));
    controller.updateWindowsAndScreens();
    controller.startObserving();
    loop.advance(100ms);

    const auto window = AccessibilityExtensions::window(element);
    const auto frame = window ? AccessibilityExtensions::frame(*window) : std::nullopt;
    if (!frame) {
        std::fprintf(stderr, "render-overlay: the focused element has no window frame\n");
        return 1;
    }
    desktop::DesktopCanvas canvas({frame->minX() - kMargin, frame->minY() - kMargin, frame->width() + 2 * kMargin,
                                   frame->height() + 2 * kMargin},
                                  scale);
    canvas.drawApplications(simulated);
    canvas.drawOwnWindows();
    if (!canvas.writePNG(*out)) {
        std::fprintf(stderr, "render-overlay: cannot write %s\n", out->c_str());
        return 1;
    }

    const auto& display = ScreenOverlay::FocusElementGeometry::shared().focusDisplayGeometry.get();
    const auto& geometry = Scribora::UnderlinesGeometry::shared();
    for (const auto& underline : geometry.underlines.get()) {
        const auto* proposal = geometry.proposalFor(underline);
        std::printf("%s %s", proposal ? proposal->ruleId.value_or("-").c_str() : "-",
                    std::string(underline.type.caseName()).c_str());
        for (const auto& rect : underline.rects) {
            // Back from the display's overlay to global coordinates.
            const double x = rect.x / display->conversion.scale - display->conversion.offsetX;
            const double y = rect.y / display->conversion.scale - display->conversion.offsetY;
            std::printf(" %g,%g,%g,%g", x, y, rect.width, rect.height);
        }
        std::printf("\n");
    }
    return 0;
}
