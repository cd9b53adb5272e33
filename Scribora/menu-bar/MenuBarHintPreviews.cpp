#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarHintView.hpp"
#include "platform/ui/Preview.hpp"

#include <memory>

// The hint bubble in both appearances, with an application's icon and with
// the product's logo in its place.

namespace Scribora {
namespace {

namespace ui = platform::ui;

ui::View hintBubble(bool withIcon) {
    static auto* const hint = new MenuBarHint;
    hint->icon = withIcon ? platform::appkit::Image::named("Pages") : std::nullopt;
    hint->title = Strings::MenuBarHintEnablePagesTitle();
    hint->subtitle = Strings::MenuBarHintEnablePagesSubtitle();
    hint->trackingId = std::string("pages_is_here");
    // Pushed left from the screen's edge, as under a status item on the right.
    hint->lineOffsetX = 150.0;
    return MenuBarHintView{*hint, AXMonitor::shared()}.body().padding(12).background(ui::Color::windowBackground());
}

const ui::PreviewRegistration kLight{{"menubar.hint.light", [] { return hintBubble(true); }}};
const ui::PreviewRegistration kDark{
    {"menubar.hint.dark", [] { return hintBubble(true); }, {}, ui::ColorScheme::dark}};
const ui::PreviewRegistration kLightWithoutIcon{{"menubar.hint.light.no-icon", [] { return hintBubble(false); }}};
const ui::PreviewRegistration kDarkWithoutIcon{
    {"menubar.hint.dark.no-icon", [] { return hintBubble(false); }, {}, ui::ColorScheme::dark}};

}  // namespace
}  // namespace Scribora
