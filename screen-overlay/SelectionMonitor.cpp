/*
 * Each poll asks focusProvider for the focused element, picks the reading method that fits its
 * role, and sets range from the result.
 */
#include "screen-overlay/SelectionMonitor.hpp"

#include "ContentParser/TextPartType.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"

namespace ScreenOverlay {

namespace AXRoles = AccessibilityExtensions::AXRoles;

SelectionMonitor& SelectionMonitor::shared() {
    // Allocated once and not deleted, so the reference stays valid until the process ends,
    // whatever the order in which other statics are destroyed.
    static auto* instance = new SelectionMonitor(DisplayLinkTimer::shared());
    return *instance;
}

SelectionMonitor::SelectionMonitor(DisplayLinkTimer& timer) : timer_(timer) {}

void SelectionMonitor::start() {
    // A second registration would double the polls, and with them the values that subscribers get.
    if (started_) return;
    started_ = true;
    timer_.schedule<SelectionMonitor>(*this, kPollsPerSecond, [](SelectionMonitor& monitor) { monitor.poll(); });
}

void SelectionMonitor::poll() {
    const auto focus = focusProvider ? focusProvider() : std::nullopt;
    // An unset provider counts as no focus, so the old range is cleared instead of kept.
    if (!focus) return range.set(std::nullopt);
    // Static texts and web areas select by text markers; every other role by characters.
    const bool byMarkers = focus->role && (*focus->role == AXRoles::staticText || *focus->role == AXRoles::webArea);
    range.set(byMarkers ? AccessibilityExtensions::selectedTextMarkerRangeAsRange(focus->element)
                        : AccessibilityExtensions::selectedTextRange(focus->element));
}

std::string SelectionMonitor::description(const std::optional<platform::foundation::TextRange>& range) {
    return range ? ContentParser::rangeDescription(*range) : "nil";
}

}  // namespace ScreenOverlay
