/*
 * Builds one row of localized text and an icon, then uses it twice: once as the base that a
 * gradient covers, and once as the mask that cuts the gradient back to the row's shapes. The
 * status only chooses the wording, while the system version chooses how the colours move. From
 * 14.0 on the gradient has fixed stops and ShimmerViewContainer supplies the motion. On earlier
 * systems a TimelineView rebuilds the gradient from the clock for each tick.
 */
#include "Scribora/mail-reply/MailSmartReplyInlineTeaserLabel.hpp"

#include "Scribora/ui-components/ShimmerViewContainer.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ui/TimelineView.hpp"

#include <cmath>

namespace Scribora {

using namespace platform::ui;

namespace {

// Depends on nothing but the status, so the two calls in paintedTeaserLabel lay out the same row
// and the mask lines up with the text under it.
View teaserLabelRow(const SmartReplyStatus& status) {
    // Only the direct draft, the one without follow-up questions, replaces the invitation. Every
    // other status, draftingReply among them, gets the row below.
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
View paintedTeaserLabel(const SmartReplyStatus& status, LinearGradient gradient) {
    return teaserLabelRow(status).overlay(View(ShapeStyle(std::move(gradient)))).mask(teaserLabelRow(status));
}

}  // namespace

View MailSmartReplyInlineTeaserLabel::body() const {
    if (platform::foundation::ProcessEnvironment::shared().isOperatingSystemAtLeast({14, 0, 0})) {
        // No positions are given for these colours, unlike in the branch for earlier systems,
        // where each stop is computed.
        const auto gradient = LinearGradient::of({Color::asset("color-brand-bold"), Color::asset("color-accent4-default"),
                                                  Color::asset("color-brand-medium")},
                                                 UnitPoint::leading(), UnitPoint::trailing());
        return ShimmerViewContainer(paintedTeaserLabel(status, gradient), ShimmerViewContainer::shimmerFunction(), 2.4, 20,
                                    0.8)
            .body()
            .opacity(0.8);
    }
    // Earlier systems: a bright band crosses the label once every 2 seconds.
    return TimelineView(TimelineSchedule::animation(0.0333), [status = status](const TimelineContext& context) {
        // The phase runs from 0 up to just under 1 and then starts again. At 7.5 seconds the
        // remainder is 1.5, so the phase is 0.75 and the stops lie at 0.75, 0.80 and 0.95. It
        // comes from the clock and not from a count of ticks, so a late frame does not slow the
        // band.
        const double phase = std::fmod(timeIntervalSinceReferenceDate(context.date), 2.0) / 2.0;
        // The offsets must keep rising so that the stops stay in order. Late in the cycle the last
        // ones pass the trailing edge: phase 0.9 puts the third at 1.1.
        LinearGradient gradient{{{Color::asset("color-brand-bold"), phase},
                                 {Color::asset("color-accent4-default"), phase + 0.05},
                                 {Color::asset("color-brand-medium"), phase + 0.2}},
                                UnitPoint::leading(),
                                UnitPoint::trailing()};
        return paintedTeaserLabel(status, std::move(gradient));
    });
}

}  // namespace Scribora
