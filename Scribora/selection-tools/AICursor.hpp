#pragma once

// The AI cursor: a marker at the end of the user's selection in another
// application that opens the selection tools. This controller decides whether
// the cursor may be offered at all, and lazily owns where the selection ends
// (`position`), which provider drives the content (`content`) and that one
// provider. Its triggers only mark a throttle; the work runs on the next
// display frame. Main thread only.

#include "Scribora/selection-tools/AICursorContentProvider.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Published.hpp"

#include <memory>
#include <vector>

namespace ScreenOverlay {
class DisplayLinkTimer;
class SelectionMonitor;
}  // namespace ScreenOverlay

namespace Scribora {

class AICursorContentState;
class AICursorPositionState;
class EventThrottle;

class AICursor : public platform::reactive::ObservableObject {
public:
    // Created on first use and kept until the process ends.
    static AICursor& shared();
    // One per process, carried by every AI-cursor analytics event.
    static const platform::foundation::Uuid& submissionId();

    // Follows the shared monitors, checker and settings; its parts run on
    // `timer` and follow `selection` (tests give their own).
    AICursor(ScreenOverlay::DisplayLinkTimer& timer, ScreenOverlay::SelectionMonitor& selection);
    ~AICursor() override;
    AICursor(const AICursor&) = delete;
    AICursor& operator=(const AICursor&) = delete;

    // A change is announced on the change publisher before it is stored.
    bool isEligible() const { return isEligible_; }

    // Exactly one: the default provider, announcing through this object.
    const std::vector<std::shared_ptr<AICursorContentProvider>>& providers();
    AICursorPositionState& position();
    AICursorContentState& content();

    // Tests 1 to 7 of the eligibility: settings, pause, focus, blocked and
    // excluded applications, detected language.
    bool computeIsEligible() const;
    // The throttle's work: the full rule, stored and announced when it changed.
    void updateEligibility();

    ScreenOverlay::DisplayLinkTimer& timer() const { return timer_; }
    ScreenOverlay::SelectionMonitor& selection() const { return selection_; }

private:
    ScreenOverlay::DisplayLinkTimer& timer_;
    ScreenOverlay::SelectionMonitor& selection_;
    bool isEligible_ = false;
    std::vector<std::shared_ptr<AICursorContentProvider>> providers_;
    std::unique_ptr<AICursorPositionState> position_;
    std::unique_ptr<AICursorContentState> content_;
    std::shared_ptr<EventThrottle> eligibilityThrottle_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora
