#pragma once

// What the teaser says for a smart-reply status, in the colours of a band
// that sweeps across it: the shimmer from macOS 14 on, a moving gradient on
// earlier systems.

#include "Scribora/mail-reply/SmartReplyStatus.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct MailSmartReplyInlineTeaserLabel {
    SmartReplyStatus status;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
