/*
 * Maps the checker's status to the state the indicator draws. Two subscriptions drive it: a new
 * status is mapped on the main loop, and a new focus first puts back the initial state and then
 * maps the current status. Both end in `setState`, which publishes only a state that differs from
 * the last. The mapping is not a pure function of the status, since a running check builds on the
 * state already shown.
 */
#include "Scribora/widget/CheckingIndicatorViewModel.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"

namespace Scribora {

using Style = CheckingIndicatorViewModel::IndicationStyle;

std::shared_ptr<CheckingIndicatorViewModel> CheckingIndicatorViewModel::create() {
    auto model = std::make_shared<CheckingIndicatorViewModel>();
    // Subscribing needs `weak_from_this()`, which is still empty inside the constructor, so it
    // waits until the shared pointer exists.
    model->setupSubscriptions();
    return model;
}

CheckingIndicatorViewModel::CheckingIndicatorViewModel() : log_("Checking Indicator", "View Model") {}

void CheckingIndicatorViewModel::setupSubscriptions() {
    // A second call changes nothing; without this test each status would be handled twice.
    if (!subscriptions_.empty()) return;
    std::weak_ptr<CheckingIndicatorViewModel> weak = weak_from_this();
    Checker::shared()
        .status.publisher()
        .receiveOnMain()
        .sink([weak](const CheckerStatus& status) {
            if (auto model = weak.lock()) model->update(status);
        })
        .store(subscriptions_);
    AXMonitor::shared()
        .focus.publisher()
        .removeDuplicates()
        .sink([weak](const std::optional<AXMonitor::Focus>&) {
            auto model = weak.lock();
            if (!model) return;
            // A new field starts from nothing, then shows what the checker says now.
            const CheckIndicatorState initial;
            // The reset has to precede the update. If the old field showed 5 corrections and the
            // new one is being checked, `update` alone would keep the 5 and turn the ring over
            // another field's count.
            model->setState(initial.style, initial.correctionsCount, initial.hasMoreCorrections, initial.isChecking);
            model->update(Checker::shared().status.get());
        })
        .store(subscriptions_);
}

void CheckingIndicatorViewModel::update(const CheckerStatus& status) {
    using Case = CheckerStatus::Case;
    switch (status.kind()) {
    case Case::proposals: {
        const ProposalCounts& available = status.available();
        const std::int64_t all = available.total();
        const std::int64_t paywalled = status.paywalled().total();
        const std::int64_t recommendations = available.recommendations;
        // With 7 available, 2 of them recommendations, the style is grammar, the count 5, and the
        // dot stands for the other 2. With nothing available but something paywalled, the logo
        // appears with the dot.
        const std::int64_t others = all - recommendations;
        if (all <= 0) return setState(Style::brandIcon, 0, paywalled > 0, false);
        if (others >= 1) return setState(Style::grammar, others, recommendations > 0 || paywalled > 0, false);
        return setState(Style::recommendations, recommendations, false, false);
    }
    case Case::checking:
    case Case::sentenceSplittingDone: {
        // The last result stays while the ring turns.
        const CheckIndicatorState current = uiState.get();
        // Only these two styles carry a count worth keeping; coming from the logo or the disabled
        // style, a check starts with the plain logo.
        if (current.style == Style::grammar || current.style == Style::recommendations)
            return setState(current.style, current.correctionsCount, current.hasMoreCorrections, true);
        return setState(Style::brandIcon, 0, false, true);
    }
    case Case::error:
    case Case::blocked:
    case Case::appDisabled: return setState(Style::disabled, 0, false, false);
    case Case::done: return setState(Style::brandIcon, 0, false, false);
    }
}

void CheckingIndicatorViewModel::setState(Style style, std::int64_t count, bool hasMoreCorrections, bool isChecking) {
    const CheckIndicatorState next{style, count, hasMoreCorrections, isChecking};
    // Repeated statuses often map to the same state, and assigning it again would notify the views
    // for nothing.
    if (next == uiState.get()) return;
    uiState = next;
}

std::string CheckingIndicatorViewModel::colorName(Style style) {
    switch (style) {
    case Style::grammar: return "color-accent1-default";
    case Style::recommendations: return "color-accent4-default";
    case Style::brandIcon:
    case Style::disabled: return "color-brand-default";
    }
    return "color-brand-default";
}

std::string CheckingIndicatorViewModel::accessibilityLabel(const CheckIndicatorState& state) {
    // The order matters: a running check hides the kept count from the label. After that 0 gives
    // the logo's name, 99 gives "99 errors" and 100 gives "99+ errors".
    if (state.isChecking) return "Checking for errors";
    if (state.correctionsCount < 1) return "icon_logo";
    if (state.correctionsCount > 99) return "99+ errors";
    if (state.correctionsCount == 1) return "1 error";
    return std::to_string(state.correctionsCount) + " errors";
}

}  // namespace Scribora
