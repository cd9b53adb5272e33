#pragma once

// The identity rules of a focused text field: the identifier under which the
// checking pipeline keeps one engine text field per edited field, and the
// element whose frame is the editor's frame. Both read the other
// application's tree by per-application rules.

#include "platform/accessibility/AXUIElement.hpp"

#include <optional>
#include <string>

namespace Scribora {

using platform::accessibility::AXUIElement;

// None, with an error line, without a bundle identifier; none for a Slack
// composer without a description.
std::optional<std::string> textFieldIdentifier(const AXUIElement& element, const std::optional<std::string>& bundleID);

std::optional<AXUIElement> editorElement(const std::optional<std::string>& bundleID, const AXUIElement& focusedElement);

}  // namespace Scribora
