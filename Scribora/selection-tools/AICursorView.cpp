#include "Scribora/selection-tools/AICursorView.hpp"

namespace Scribora {

platform::ui::View AICursorView(AICursor&) { return platform::ui::EmptyView(); }

}  // namespace Scribora
