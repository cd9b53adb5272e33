/*
 * Keeps one geometry object in a function-local static, so all callers of shared() read the same
 * rectangles.
 */
#include "Scribora/widget/WidgetGeometryState.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

WidgetGeometryState& WidgetGeometryState::shared() {
    static WidgetGeometryState instance;
    return instance;
}

WidgetGeometryState::WidgetGeometryState() : log_(appLogger("WidgetGeometryState")) {}

}  // namespace Scribora
