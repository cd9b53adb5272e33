#pragma once

// Rich documents read into attributed strings, as the platform's document
// import does: paragraphs and line breaks become "\n", and the runs keep bold,
// italic, underline, their colour and their link under the keys below.

#include "platform/foundation/AttributedString.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

class ProcessRunner;

struct DocumentAttribute {
    static inline const AttributedString::Key bold = "bold";            // bool
    static inline const AttributedString::Key italic = "italic";        // bool
    static inline const AttributedString::Key underline = "underline";  // bool
    static inline const AttributedString::Key color = "color";          // unsigned, 0xRRGGBB
    static inline const AttributedString::Key link = "link";            // std::string
};

// HTML bytes (UTF-8) through libxml2's forgiving parser; nothing is fetched
// from the network and no external entity is loaded. None when the bytes hold
// no document.
std::optional<AttributedString> attributedStringFromHTML(std::string_view html);

// RTF bytes through unrtf's HTML output, then read as HTML. The data goes to
// the converter in a private temporary file. None when the bytes are no RTF
// document or the converter fails or answers something that is not HTML.
std::optional<AttributedString> attributedStringFromRTF(std::string_view rtf);
std::optional<AttributedString> attributedStringFromRTF(std::string_view rtf, ProcessRunner& runner);

}  // namespace platform::foundation
