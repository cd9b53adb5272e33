#pragma once

// The attribute and role names the system uses beyond the platform's own.

#include <string_view>

namespace AccessibilityExtensions {

namespace AXAttributes {
inline constexpr std::string_view domClassList = "AXDOMClassList";
inline constexpr std::string_view blockQuoteLevel = "AXBlockQuoteLevel";
inline constexpr std::string_view domIdentifier = "AXDOMIdentifier";
}  // namespace AXAttributes

namespace AXRoles {
inline constexpr std::string_view application = "AXApplication";
inline constexpr std::string_view window = "AXWindow";
inline constexpr std::string_view staticText = "AXStaticText";
inline constexpr std::string_view textArea = "AXTextArea";
inline constexpr std::string_view webArea = "AXWebArea";
inline constexpr std::string_view scrollArea = "AXScrollArea";
inline constexpr std::string_view layoutArea = "AXLayoutArea";
inline constexpr std::string_view layoutItem = "AXLayoutItem";
inline constexpr std::string_view splitGroup = "AXSplitGroup";
inline constexpr std::string_view textField = "AXTextField";
inline constexpr std::string_view secureTextField = "AXSecureTextField";
inline constexpr std::string_view searchField = "AXSearchField";
inline constexpr std::string_view group = "AXGroup";
inline constexpr std::string_view table = "AXTable";
inline constexpr std::string_view cell = "AXCell";
inline constexpr std::string_view row = "AXRow";
inline constexpr std::string_view column = "AXColumn";
inline constexpr std::string_view list = "AXList";
inline constexpr std::string_view link = "AXLink";
inline constexpr std::string_view heading = "AXHeading";
inline constexpr std::string_view image = "AXImage";
inline constexpr std::string_view sheet = "AXSheet";
inline constexpr std::string_view popover = "AXPopover";
inline constexpr std::string_view splitter = "AXSplitter";
inline constexpr std::string_view page = "AXPage";
inline constexpr std::string_view toolbar = "AXToolbar";
inline constexpr std::string_view button = "AXButton";
}  // namespace AXRoles

}  // namespace AccessibilityExtensions
