#pragma once

// What every tool card's state has in common: the published status the card
// shows, the two analytics hooks, and writing the result over the selected
// sentences or copying it. Main thread only.

#include "Scribora/selection-tools/CoreToolStatus.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"

#include <string>

namespace Scribora {

class CoreToolCardState : public platform::reactive::ObservableObject {
public:
    ~CoreToolCardState() override;
    CoreToolCardState(const CoreToolCardState&) = delete;
    CoreToolCardState& operator=(const CoreToolCardState&) = delete;

    // Starts as loading; only the state itself sets it (setStatus).
    platform::reactive::Published<CoreToolStatus> status{*this, CoreToolStatus::loading()};

    // Sent before a result is written and after one is copied.
    virtual void trackAppliedSuggestion() = 0;
    virtual void trackCopiedSuggestion() = 0;

    // Writes the result over the active proposal's sentences, whose text is
    // the result's input; the helper closes the card on success.
    void applySuggestion();
    // Puts the result on the general pasteboard and closes the card.
    void copySuggestionToClipboard();

protected:
    // `statusLogFormat` takes the status's description ("X.status updated: %s").
    CoreToolCardState(platform::foundation::Logger log, const char* statusLogFormat);
    // Publishes the status and logs it.
    void setStatus(CoreToolStatus value);

    platform::foundation::Logger log_;

private:
    const char* statusLogFormat_;
};

}  // namespace Scribora
