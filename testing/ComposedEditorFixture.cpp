/*
 * Builds the fixture from the inside out: the text line first, then the field around it, then the
 * window and the application.
 */
#include "testing/ComposedEditorFixture.hpp"

#include "platform/foundation/Text.hpp"

namespace test_support {

nlohmann::json composedEditorFixture(const std::string& bundleID, std::u16string_view text) {
    // JSON strings hold UTF-8, so the text is converted here; its UTF-16 offsets differ from byte
    // offsets once it has non-ASCII characters.
    const nlohmann::json line = {{"id", "line"}, {"role", "AXStaticText"}, {"value", platform::foundation::toUtf8(text)}};
    const nlohmann::json field = {{"id", "field"},
                                  {"role", "AXTextArea"},
                                  {"focused", true},
                                  {"frame", {10, 10, 700, 500}},
                                  {"children", {{{"role", "AXGroup"}, {"children", {line}}}}}};
    return {{"bundleIdentifier", bundleID},
            {"windows",
             {{{"frame", {0, 0, 800, 600}}, {"children", {{{"role", "AXWebArea"}, {"children", {field}}}}}}}}};
}

}  // namespace test_support
