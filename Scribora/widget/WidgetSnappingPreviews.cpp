// Named previews of the snap points for tools/render-preview: the four points
// around an editor while the widget is dragged towards its top-left corner,
// and the same with the debug outline of the snapping window's area.

#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/widget/WidgetSnappingController.hpp"
#include "Scribora/widget/WidgetSnappingViews.hpp"
#include "Scribora/widget/WidgetSnappingWindow.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ui/Preview.hpp"

#include <filesystem>
#include <memory>

namespace Scribora {
namespace {

namespace ui = platform::ui;

constexpr ui::Rect kScreen{0, 0, 1440, 900};
constexpr ui::Rect kEditor{200, 300, 400, 100};

// A snapping controller of its own, on settings under a temporary root.
struct PreviewSnapping {
    std::unique_ptr<platform::foundation::ProcessEnvironment::Override> home;
    WidgetState state;
    WidgetGeometryState geometry;
    std::unique_ptr<WidgetSnappingController> controller;

    static PreviewSnapping& shared() {
        static PreviewSnapping* made = [] {
            auto* preview = new PreviewSnapping;
            auto folder = std::filesystem::temp_directory_path() / "scribora-widget-previews";
            std::filesystem::create_directories(folder);
            auto variables = platform::foundation::ProcessEnvironment::shared().environment();
            variables["SCRIBORA_HOME"] = folder.string();
            preview->home = std::make_unique<platform::foundation::ProcessEnvironment::Override>(
                platform::foundation::ProcessEnvironment::Facts{.environment = variables});
            SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
            preview->controller = std::make_unique<WidgetSnappingController>(preview->state, preview->geometry);
            return preview;
        }();
        return *made;
    }

    // Mid-drag: the collapsed widget's outline on the top-left target.
    ui::View duringDrag(bool debugBounds) {
        geometry.screenFrame = kScreen;
        geometry.widgetSize = ui::Size{48, 24};
        controller->updateEditorFrame(kEditor);
        state.snapTargetIndex = WidgetState::kTopLeft;
        state.showSnappingPoints = true;
        state.showDebugBounds = debugBounds;
        const ui::Rect window = controller->snappingWindow().frame();
        // The editor, drawn where it lies under the window (view coordinates).
        const ui::View editor = ui::ShapeView(ui::Shape::roundedRectangle(4), ui::Color::whiteColor(),
                                              ui::Color::gray(), {1})
                                    .frame(kEditor.width, kEditor.height)
                                    .offset(kEditor.x - window.x, window.maxY() - kEditor.maxY());
        return ui::ZStack(ui::Alignment::topLeading(),
                          {ui::View(ui::Color::white(0.93)), editor, WidgetEditorOverlayView{*controller}.body()})
            .frame(window.width, window.height);
    }
};

const ui::PreviewRegistration kDrag{{"widget.snap-points.drag", [] {
                                         return PreviewSnapping::shared().duringDrag(false);
                                     }}};
const ui::PreviewRegistration kDebug{{"widget.snap-points.debug-bounds", [] {
                                          return PreviewSnapping::shared().duringDrag(true);
                                      }}};

}  // namespace
}  // namespace Scribora
