#pragma once

#include "platform/ui/View.hpp"

namespace Scribora {

class TermsUpdateJune25;

// The popover's card for the terms-update notice: a title and a text (their
// Past forms after the notice's end), Accept and the privacy policy.
struct MBTermsUpdateCardView {
    TermsUpdateJune25& termsUpdateJune25;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
