#include "Scribora/mail-reply/MailSmartReplyInlineTeaserView.hpp"

#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ShimmerViewContainer.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ui/GeometryReader.hpp"
#include "platform/ui/TimelineView.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"

#include <cmath>

namespace Scribora {

using namespace platform::ui;
using ScreenOverlay::FocusElementGeometry;

namespace {

// The label's frame and the click test; it lives as long as the laid-out
// label, so a hidden teaser tests no click.
class TeaserClickTest : public platform::reactive::ObservableObject {
public:
    TeaserClickTest(MailSmartReplyController& controller, UserMouseMonitor& mouseMonitor, Rect initialFrame)
        : controller_(controller), teaserFrame_(initialFrame) {
        // Only a click at a new place counts: the same location again is no change.
        mouseMonitor.onMouseClick.publisher()
            .removeDuplicates()
            .dropFirst()
            .sink([this](const std::optional<Point>& click) { test(click); })
            .store(subscriptions_);
    }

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
    void test(const std::optional<Point>& click) const {
        const auto& geometry = FocusElementGeometry::shared().focusDisplayGeometry.get();
        if (!click || !geometry) return;
        if (!teaserFrame_.contains(geometry->conversion.convert(*click))) return;
        UserSelectionHelper::shared().triggerMailSmartReply();
        Tracker::shared().trackEvent(TrackerEvent::inline_teaser_interaction, TrackerEventContext::inline_teaser, false,
                                     TrackerEventType::user, focusedAppBundleID(), std::nullopt,
                                     Tracker::Properties{{"action", "opened-smart-reply"},
                                                         {"actionSource", "clicked-inline-teaser"},
                                                         {"submissionId", controller_.submissionID.uuidString()}});
    }

    MailSmartReplyController& controller_;
    Rect teaserFrame_;
    platform::reactive::CancellableSet subscriptions_;
};

View teaserLabel(const SmartReplyStatus& status) {
    if (status.is(SmartReplyStatus::Case::draftingDirectReply)) {
        return LocalizedText("InlineTeaserAppleMailDraftingReply").padding(Edges::vertical, 1);
    }
    return HStack(VerticalAlignment::center, 4,
                  {
                      LocalizedText("InlineTeaserAppleMailLabelIntro"),
                      LocalizedText("InlineTeaserAppleMailLabelHere")
                          .padding(Edges::horizontal, 8)
                          .padding(Edges::vertical, 2)
                          .background(Stroke(Shape::roundedRectangle(50, RoundedCornerStyle::continuous),
                                             ShapeStyle(Color::asset("color-brand-bold")), StrokeStyle{.lineWidth = 1})),
                      LocalizedText("InlineTeaserAppleMailLabelOr"),
                      Image("icon_reply_to_mail_circle")
                          .resizable()
                          .renderingMode(ImageRenderingMode::templated)
                          .frame(20, 20),
                  })
        .padding(Edges::vertical, 1);
}

// The label in the gradient's colours: the gradient over it, cut to its shapes.
View paintedLabel(const SmartReplyStatus& status, LinearGradient gradient) {
    return teaserLabel(status).overlay(View(ShapeStyle(std::move(gradient)))).mask(teaserLabel(status));
}

View sweepingLabel(const SmartReplyStatus& status) {
    if (platform::foundation::ProcessEnvironment::shared().isOperatingSystemAtLeast({14, 0, 0})) {
        const auto gradient = LinearGradient::of({Color::asset("color-brand-bold"), Color::asset("color-accent4-default"),
                                                  Color::asset("color-brand-medium")},
                                                 UnitPoint::leading(), UnitPoint::trailing());
        return ShimmerViewContainer(paintedLabel(status, gradient), ShimmerViewContainer::shimmerFunction(), 2.4, 20, 0.8)
            .body()
            .opacity(0.8);
    }
    // Earlier systems: a bright band crosses the label once every 2 seconds.
    return TimelineView(TimelineSchedule::animation(0.0333), [status](const TimelineContext& context) {
        const double phase = std::fmod(timeIntervalSinceReferenceDate(context.date), 2.0) / 2.0;
        LinearGradient gradient{{{Color::asset("color-brand-bold"), phase},
                                 {Color::asset("color-accent4-default"), phase + 0.05},
                                 {Color::asset("color-brand-medium"), phase + 0.2}},
                                UnitPoint::leading(),
                                UnitPoint::trailing()};
        return paintedLabel(status, std::move(gradient));
    });
}

}  // namespace

View MailSmartReplyInlineTeaserView::body() const {
    auto& controller = mailSmartReplyController;
    const auto state = controller.teaserViewState.get();
    View content = EmptyView();
    if (const auto offset = state.inlineTeaserOffset) {
        const SmartReplyStatus status = controller.status.get();
        auto* monitor = &mouseMonitor;
        const Rect initialFrame = teaserFrame;
        const View label = WithStateObject<TeaserClickTest>(
            [&controller, monitor, initialFrame] {
                return std::make_shared<TeaserClickTest>(controller, *monitor, initialFrame);
            },
            [status](TeaserClickTest& clickTest) -> View {
                return sweepingLabel(status).background(
                    View(Color::clear()).onLayout([&clickTest](Rect frame) { clickTest.frameChanged(frame); }));
            });
        content = GeometryReader([label, point = *offset](const GeometryProxy&) {
                      return ZStack(Alignment::topLeading(), {label.fixedSize().offset(point.x + 32, point.y + 12)})
                          .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity,
                                              .alignment = Alignment::topLeading()});
                  }).accessibilityIdentifier("MailSmartReplyInlineTeaser");
    }
    return content.animation(Animation::easeInOut(0.2), state).observe(controller).observe(mouseMonitor);
}

}  // namespace Scribora
