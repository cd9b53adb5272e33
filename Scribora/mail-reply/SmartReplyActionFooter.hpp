#pragma once

// The card's footer: the progress button while the thread is analysed or a
// reply drafted, else the full submit once every question has its answer,
// else the partial submit. Neither submit is ever disabled.

#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <optional>

namespace Scribora {

struct SmartReplyActionFooter {
    MailSmartReplyController& smartReplyController;
    // Never set in this system: no back control is shown.
    std::optional<std::function<void()>> actionBack;
    std::function<void()> actionApply;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
