#pragma once

// The invitation to sign up or log in that stands in the account section
// while nobody is signed in. Both buttons go to the browser.

#include "platform/ui/View.hpp"

namespace Scribora {

struct UserAccountTeaser {
    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
