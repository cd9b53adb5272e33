#pragma once

#include "platform/ui/View.hpp"

namespace Scribora {

// What the writing tab shows while the first check of a field runs.
platform::ui::View EditorAssistantLoadingView();

}  // namespace Scribora
