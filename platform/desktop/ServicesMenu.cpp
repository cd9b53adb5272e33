/*
 * Runs a service by title on the focused element's selected text, handed over on a pasteboard
 * whose name is numbered per request.
 */
#include "platform/desktop/ServicesMenu.hpp"

#include "platform/appkit/Pasteboard.hpp"
#include "platform/foundation/Text.hpp"

namespace platform::desktop {

appkit::ServiceResult requestService(Desktop& desktop, const std::string& menuItemTitle) {
    static int requests = 0;
    auto& pasteboard = appkit::Pasteboard::named("Services " + std::to_string(++requests));
    pasteboard.clearContents();
    if (const auto element = desktop.focusedElement()) {
        const auto range = desktop.selectedRange(*element);
        const auto text = desktop.text(*element);
        // A range that runs past the text, say location 3 and length 4 in five units, is dropped
        // whole, not cut, and the pasteboard stays empty.
        if (range && range->length > 0 && range->location >= 0 &&
            range->end() <= static_cast<std::int64_t>(text.size()))
            pasteboard.setString(foundation::toUtf8(std::u16string_view(text).substr(
                static_cast<std::size_t>(range->location), static_cast<std::size_t>(range->length))));
    }
    return appkit::performServiceRequest(menuItemTitle, pasteboard);
}

}  // namespace platform::desktop
