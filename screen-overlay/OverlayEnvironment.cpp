/*
 * Wraps a view so that each layout reports its frame to the InteractiveAreas found in the
 * environment, and its disappearance triggers a pruning there.
 */
#include "screen-overlay/OverlayEnvironment.hpp"

namespace ScreenOverlay {

using platform::ui::View;

View reportsFrameToOverlay(const View& view, bool isVisible) {
    return platform::ui::ReadEnvironment([view, isVisible](const platform::ui::EnvironmentValues& environment) {
        const auto areas = environment.get(overlayInteractiveAreasKey);
        if (!areas) return view;
        // Held weakly, so the view's callbacks don't keep the areas alive after their window has
        // gone; they then do nothing.
        std::weak_ptr<InteractiveAreas> weakAreas = areas;
        using AreaSlot = std::shared_ptr<InteractiveAreas::Area>;
        // The area is view state, so it stays one area while the view keeps its place.
        return platform::ui::WithState<AreaSlot>(std::make_shared<InteractiveAreas::Area>(),
                                                 [view, isVisible, weakAreas](platform::ui::Binding<AreaSlot> slot) {
                                                     // InteractiveAreas holds the area weakly, so the
                                                     // state slot and the layout callback are what keep
                                                     // it registered. A fresh area at each evaluation
                                                     // would be registered as a new one instead of
                                                     // updating the old.
                                                     AreaSlot area = slot.get();
                                                     return view
                                                         .onLayout([area, isVisible, weakAreas](platform::ui::Rect frame) {
                                                             if (auto live = weakAreas.lock()) live->report(area, frame, isVisible);
                                                         })
                                                         .onDisappear([weakAreas] {
                                                             if (auto live = weakAreas.lock()) live->areaRemoved();
                                                         });
                                                 });
    });
}

}  // namespace ScreenOverlay
