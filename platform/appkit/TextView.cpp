/*
 * Builds a plain text view around a text container and turns a click into a zero-length selection
 * at the end of the text, counted in UTF-16 units.
 */
#include "platform/appkit/TextView.hpp"

#include "platform/foundation/Text.hpp"

namespace platform::appkit {

TextView::TextView(ui::Rect frame) : TextView(frame, std::make_shared<TextContainer>(TextContainer{frame.size()})) {}

TextView::TextView(ui::Rect frame, std::shared_ptr<TextContainer> container) : View(frame), container_(std::move(container)) {}

void TextView::mouseDown(const Event&) {
    if (!isSelectable) return;
    selectedRange = foundation::TextRange{std::int64_t(foundation::toUtf16(string).size()), 0};
}

}  // namespace platform::appkit
