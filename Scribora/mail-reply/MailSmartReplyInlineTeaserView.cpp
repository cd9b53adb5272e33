/*
 * Draws the teaser at the offset the controller publishes and turns mouse clicks into a start of
 * the smart reply. While there is an offset, body() wraps the label in a state object that holds
 * both the label's frame and the click subscription. Layout feeds the frame into that object, and
 * each new click location is converted the same way and compared with it. A hit triggers the smart
 * reply first and is then tracked under the controller's submission id.
 */
#include "Scribora/mail-reply/MailSmartReplyInlineTeaserView.hpp"

#include "Scribora/mail-reply/MailSmartReplyInlineTeaserLabel.hpp"

#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/ui/GeometryReader.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"

namespace Scribora {

using namespace platform::ui;
using ScreenOverlay::FocusElementGeometry;

namespace {

// The label's frame and the click test; it lives as long as the laid-out
// label, so a hidden teaser tests no click.
class TeaserClickTest : public platform::reactive::ObservableObject {
public:
    // The value that dropFirst discards is the location already stored when the teaser appears, so
    // an old click cannot open the reply. It still passes removeDuplicates first, which means a
    // new click at exactly that location is filtered out too. The initial frame holds until the
    // first layout reports one.
    TeaserClickTest(MailSmartReplyController& controller, UserMouseMonitor& mouseMonitor, Rect initialFrame)
        : controller_(controller), teaserFrame_(initialFrame) {
        // Only a click at a new place counts: the same location again is no change.
        mouseMonitor.onMouseClick.publisher()
            .removeDuplicates()
            .dropFirst()
            .sink([this](const std::optional<Point>& click) { test(click); })
            .store(subscriptions_);
    }

    // Keeps the frame in the space that test() compares in. Without display geometry the frame is
    // stored unconverted, and test() turns down clicks for as long as the geometry is missing. A
    // frame without width or height becomes the zero rectangle instead of being converted.
    void frameChanged(Rect frame) {
        const auto& geometry = FocusElementGeometry::shared().focusDisplayGeometry.get();
        if (!geometry) {
            teaserFrame_ = frame;
        } else if (frame.width == 0 || frame.height == 0) {
            teaserFrame_ = Rect{};
        } else {
            teaserFrame_ = geometry->conversion.convert(frame);
        }
    }

private:
    // The click goes through the same conversion as the frame, so both are in one coordinate
    // space. With no click or no geometry there is nothing to compare.
    void test(const std::optional<Point>& click) const {
        const auto& geometry = FocusElementGeometry::shared().focusDisplayGeometry.get();
        if (!click || !geometry) return;
        if (!teaserFrame_.contains(geometry->conversion.convert(*click))) return;
        UserSelectionHelper::shared().triggerMailSmartReply();
        // Sent after the trigger, so the event carries the submission id the controller holds by
        // then.
        Tracker::shared().trackEvent(TrackerEvent::inline_teaser_interaction, TrackerEventContext::inline_teaser, false,
                                     TrackerEventType::user, focusedAppBundleID(), std::nullopt,
                                     Tracker::Properties{{"action", "opened-smart-reply"},
                                                         {"actionSource", "clicked-inline-teaser"},
                                                         {"submissionId", controller_.submissionID.uuidString()}});
    }

    // Held by reference, so the controller has to outlive the laid-out label.
    MailSmartReplyController& controller_;
    Rect teaserFrame_;
    // Declared last and therefore destroyed first: the subscription's closure uses this object,
    // and the frame and controller it reads must still be there until the subscription is gone.
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace

View MailSmartReplyInlineTeaserView::body() const {
    auto& controller = mailSmartReplyController;
    // Read once, so the offset that is drawn and the value that keys the animation below are the
    // same.
    const auto state = controller.teaserViewState.get();
    View content = EmptyView();
    if (const auto offset = state.inlineTeaserOffset) {
        // Copied for the closure below, which runs after this block has ended. A new status
        // reaches the label when the observed controller causes body() to run again.
        const SmartReplyStatus status = controller.status.get();
        auto* monitor = &mouseMonitor;
        const Rect initialFrame = teaserFrame;
        const View label = WithStateObject<TeaserClickTest>(
            [&controller, monitor, initialFrame] {
                return std::make_shared<TeaserClickTest>(controller, *monitor, initialFrame);
            },
            [status](TeaserClickTest& clickTest) -> View {
                // The clear background takes the label's size and draws nothing. It is there to
                // report the laid-out frame to the click test.
                return MailSmartReplyInlineTeaserLabel{status}
                    .body()
                    .background(View(Color::clear()).onLayout([&clickTest](Rect frame) { clickTest.frameChanged(frame); }))
                    .accessibilityIdentifier("MailSmartReplyInlineTeaser");
            });
        // The label sits 32 to the right of the editor's origin and 12 below it: an offset of
        // (100, 200) draws it at (132, 212). fixedSize keeps the text at its natural size, and the
        // unlimited frame fills the overlay so that the offset counts from its top-left corner.
        content = GeometryReader([label, point = *offset](const GeometryProxy&) {
                      return ZStack(Alignment::topLeading(), {label.fixedSize().offset(point.x + 32, point.y + 12)})
                          .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity,
                                              .alignment = Alignment::topLeading()});
                  });
    }
    // The animation is keyed to the teaser state, so showing, hiding and moving are animated,
    // while a change of status alone is not.
    return content.animation(Animation::easeInOut(0.2), state).observe(controller).observe(mouseMonitor);
}

}  // namespace Scribora
