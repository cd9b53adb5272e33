#pragma once

// The one service that posts synthetic keyboard events into the frontmost
// application: typing a text as Unicode key events, pasting it through the
// general pasteboard (the user's content is put back a second later), moving
// the caret, extending the selection and pressing Page Up.

#include "platform/appkit/Pasteboard.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/runtime/Task.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

class KeyInputManager {
public:
    static KeyInputManager& shared();

    // Puts `text` on the general pasteboard as `type` and presses Command-V.
    // Returns at once; the user's earlier pasteboard content comes back 1 s
    // after the last paste of a burst, unless something else was written to
    // the pasteboard meanwhile (then the newer content stays).
    void insertWithPasteboard(std::u16string_view text, const std::string& type);
    // Types `text` as Unicode key events in chunks of whole user-perceived
    // characters (at most 20 UTF-16 units, unless one character is longer),
    // holding the main thread 4 ms after each chunk.
    void insertWithKeyEvent(std::u16string_view text);
    // Right Arrow (count > 0) or Left Arrow presses, then a 10 ms settle.
    platform::runtime::Task<void> moveCursor(std::int64_t count);
    // Shift with Right Arrow (count > 0) or Left Arrow presses, then 10 ms.
    platform::runtime::Task<void> extendSelection(std::int64_t count);
    // One press of Page Up, then 100 ms.
    platform::runtime::Task<void> pressPageUp();

    // One press of Delete.
    void pressDelete();
    // One press of Command-C (the Command flag on the key-down only).
    void pressCopy();

    // Runs a pending pasteboard restore now (the application is quitting).
    void restorePendingPasteboard();
    // Drops the backup and the pending restore (tests).
    void resetForTesting();

    static constexpr std::int64_t nsPerMillisecond = 1'000'000;

private:
    KeyInputManager();
    void restorePasteboard();

    platform::foundation::Logger log_;
    std::optional<platform::runtime::Task<void>> pasteboardRestoreTask_;
    std::optional<std::vector<platform::appkit::PasteboardItem>> pasteboardContentBackup_;
    // The pasteboard's change count right after our last paste: a later count
    // means someone else wrote to it since.
    std::int64_t changeCountAfterPaste_ = 0;
    platform::foundation::ObserverToken willTerminateObserver_;
};

// The chunks `insertWithKeyEvent` types: whole grapheme clusters, up to
// `maxUnits` UTF-16 units each; a longer cluster is a chunk of its own.
std::vector<std::u16string_view> typingChunks(std::u16string_view text, std::size_t maxUnits = 20);

}  // namespace Scribora
