#pragma once

// The smart reply in the proposal card: a header whose title follows the
// smart-reply status, with the close button; a body for the status (the
// loading placeholder, the error with its retry, a picker per question or
// the ready quick replies); and the footer with the submit button. Every
// control calls the controller or the card controller.

#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct MailSmartReplyView {
    MailSmartReplyController& smartReplyController;

    // The header's title key for a status.
    static const char* titleKey(const SmartReplyStatus& status);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
