/*
 * Registers named previews, each holding a status function and a reply availability. Building one
 * writes both into the process-wide checker and reply controller, then makes the widget view over
 * a geometry and state that all previews share. What one build sets stays in place until the next
 * overwrites it.
 */
#include "Scribora/checking/Checker.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/widget/WidgetView.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <functional>

// The floating widget in each of its looks, as named previews, framed as its
// window frames it (112 x 40, the view 96 wide in the middle).

namespace Scribora {
namespace {

namespace ui = platform::ui;
using Availability = MailSmartReplyController::FeatureAvailability;

ProposalCounts counts(int grammar, int recommendations = 0) {
    ProposalCounts c;
    c.grammar = grammar;
    c.recommendations = recommendations;
    return c;
}

// The widget with the checker saying `status`; the indicator maps it when it first appears.
ui::View widget(std::function<CheckerStatus()> status, Availability smartReply = Availability::unavailable) {
    // Separate from the application's shared() geometry and state, so previews leave those alone,
    // but anything one preview changes here is still present for the next.
    static WidgetGeometryState geometry;
    static WidgetState state;
    // Both values are set before the view is made, so its first appearance already finds them.
    Checker::shared().status = status();
    MailSmartReplyController::shared().featureAvailability = smartReply;
    return WidgetView(geometry, state, MailSmartReplyController::shared()).body().padding(ui::Edges::horizontal, 8).frame(112, 40);
}

// The status is a function so that it is produced when the preview is built. Registration happens
// during static initialisation, and this way it does not touch the shared checker that early.
ui::Preview preview(std::string name, std::function<CheckerStatus()> status, Availability smartReply = Availability::unavailable,
                    std::function<void(ui::ViewHost&)> prepare = {}) {
    return ui::Preview{std::move(name), [status, smartReply] { return widget(status, smartReply); }, {112, 40},
                       ui::ColorScheme::light, std::move(prepare)};
}

// The view covers x 8 to 104 of the 112 wide frame, so x 90 falls inside it, at half the height.
void hover(ui::ViewHost& host) { host.mouseMoved({90, 20}); }

const ui::PreviewRegistration kPreviews[] = {
    ui::PreviewRegistration{preview("widget.collapsed", [] { return CheckerStatus::done(); })},
    ui::PreviewRegistration{preview("widget.hovered", [] { return CheckerStatus::done(); }, Availability::unavailable, hover)},
    ui::PreviewRegistration{preview("widget.corrections-0", [] { return CheckerStatus::proposals({}, {}); })},
    ui::PreviewRegistration{preview("widget.corrections-3", [] { return CheckerStatus::proposals(counts(3), {}); })},
    ui::PreviewRegistration{preview("widget.corrections-120", [] { return CheckerStatus::proposals(counts(120), {}); })},
    ui::PreviewRegistration{preview("widget.checking", [] { return CheckerStatus::checking(); })},
    ui::PreviewRegistration{preview("widget.disabled", [] { return CheckerStatus::blocked(); })},
    ui::PreviewRegistration{preview("widget.more-corrections", [] { return CheckerStatus::proposals(counts(2, 1), {}); })},
    ui::PreviewRegistration{preview("widget.smart-reply", [] { return CheckerStatus::proposals(counts(3), {}); }, Availability::active)},
    ui::PreviewRegistration{preview("widget.smart-reply-hovered", [] { return CheckerStatus::done(); }, Availability::active, hover)},
};

}  // namespace
}  // namespace Scribora
