/*
 * Provides the process-wide widget state; the public constructor also allows separate instances.
 */
#include "Scribora/widget/WidgetState.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

WidgetState& WidgetState::shared() {
    static WidgetState instance;
    return instance;
}

WidgetState::WidgetState() : log_(appLogger("WidgetState")) {}

}  // namespace Scribora
