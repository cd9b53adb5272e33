/*
 * Shows the shared headline-and-explanation pair in a padded column at least 140 points high and
 * reports an event from onAppear.
 */
#include "Scribora/selection-tools/TooManyRequestsView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/selection-tools/ToolBoxErrorView.hpp"
#include "Scribora/tracking/Tracker.hpp"

namespace Scribora {

using namespace platform::ui;

View TooManyRequestsView::body() const {
    return VStack(HorizontalAlignment::center, 12, {
               toolCardNoticeTexts(localizedText("CoreToolsStateRateLimitHeadline"),
                                   localizedText("CoreToolsStateRateLimitDescription")),
           })
        .padding()
        .frame(FrameOptions{.minHeight = 140})
        .onAppear([] {
            // Sent with the system type, not the user type, because the appearance of the notice
            // is not an action of the user.
            Tracker::shared().trackEvent(TrackerEvent::show_too_many_reqeust, TrackerEventContext::three_beam, false,
                                         TrackerEventType::system);
        })
        .accessibilityIdentifier("TooManyRequestsView");
}

}  // namespace Scribora
