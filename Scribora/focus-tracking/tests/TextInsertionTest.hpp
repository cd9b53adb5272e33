#pragma once

// Writing into the simulated desktop: the focus-tracking fixture with the
// posted key events and the key input manager's pasteboard state reset, and a
// plain text area of a chosen application to write into.

#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/desktop/EventServices.hpp"
#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"

#include <string>

namespace Scribora::testing {

class TextInsertionTest : public FocusTrackingTest {
protected:
    TextInsertionTest() { reset(); }
    ~TextInsertionTest() override { reset(); }

    static void reset() {
        KeyInputManager::shared().resetForTesting();
        desktop::EventPosting::resetForTesting();
        platform::appkit::Pasteboard::general().clearContents();
    }

    // An application with one focused text area holding `text`.
    ProcessId loadEditor(const std::string& bundleID, const std::u16string& text) {
        return loadApp({{"bundleIdentifier", bundleID},
                        {"windows", {{{"frame", {0, 0, 600, 400}},
                                      {"children", {{{"id", "field"}, {"role", "AXTextArea"},
                                                     {"value", platform::foundation::toUtf8(text)},
                                                     {"focused", true}}}}}}}});
    }

    // The Unicode strings of the posted key downs.
    static std::vector<std::u16string> typedChunks() {
        std::vector<std::u16string> chunks;
        for (const auto& event : desktop::EventPosting::posted()) {
            if (event.type == desktop::kCGEventKeyDown && !event.unicodeString.empty()) chunks.push_back(event.unicodeString);
        }
        return chunks;
    }
    static std::size_t keyDowns(desktop::CGKeyCode key, desktop::CGEventFlags flags = 0) {
        std::size_t count = 0;
        for (const auto& event : desktop::EventPosting::posted()) {
            if (event.type == desktop::kCGEventKeyDown && event.keyCode == key && event.flags == flags) ++count;
        }
        return count;
    }
};

}  // namespace Scribora::testing
