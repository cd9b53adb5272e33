/*
 * Posts synthetic key events at the HID event tap to type, paste, move the caret and extend the
 * selection, with short waits so that the receiving application can catch up. Typing cuts the text
 * into chunks and reuses one event for them all. Pasting borrows the general pasteboard: it saves
 * the content, writes the text, presses Command-V and leaves a delayed task to put the content
 * back. The backup, the change count after our paste and the pending task form one shared state
 * that pasting, restoring and quitting must keep in step.
 */
#include "Scribora/focus-tracking/KeyInputManager.hpp"

#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace Scribora {

namespace quartz = platform::desktop;
using platform::appkit::Pasteboard;
using platform::foundation::toUtf8;
using namespace std::chrono_literals;

namespace {

constexpr quartz::CGKeyCode kDeleteKey = 51;
constexpr quartz::CGKeyCode kCKey = 8;
constexpr quartz::CGKeyCode kVKey = 9;
constexpr quartz::CGKeyCode kSpaceKey = 49;
constexpr quartz::CGKeyCode kLeftArrowKey = 123;
constexpr quartz::CGKeyCode kRightArrowKey = 124;
constexpr quartz::CGKeyCode kPageUpKey = 116;

// A down and an up of one key from a fresh private source; nothing is posted
// unless both events exist.
void pressKey(quartz::CGKeyCode key, quartz::CGEventFlags downFlags = 0) {
    // The private source keeps its own modifier state, so modifiers the user is holding do not mix
    // into the press.
    const auto source = quartz::CGEventSourceCreate(quartz::CGEventSourceStateID::privateState);
    const auto down = quartz::CGEventCreateKeyboardEvent(source, key, true);
    const auto up = quartz::CGEventCreateKeyboardEvent(source, key, false);
    if (!down || !up) return;
    // Sets the flags outright, so the default 0 leaves a plain key; the key-up keeps the flags it
    // was created with.
    quartz::CGEventSetFlags(down, downFlags);
    quartz::CGEventPost(quartz::CGEventTapLocation::hidEventTap, down);
    quartz::CGEventPost(quartz::CGEventTapLocation::hidEventTap, up);
}

// The sign gives the direction and the magnitude the number of presses: -3 presses Left Arrow
// three times, 0 presses nothing.
void pressArrows(std::int64_t count, quartz::CGEventFlags downFlags) {
    const quartz::CGKeyCode key = count > 0 ? kRightArrowKey : kLeftArrowKey;
    for (std::int64_t i = 0; i < std::llabs(count); ++i) pressKey(key, downFlags);
}

// Sleeps `duration`; a cancelled wait ends early and the caller goes on.
platform::runtime::Task<void> settle(platform::runtime::Duration duration) {
    // Swallowing the cancellation means a caller that must stop when cancelled has to ask for it
    // itself, as the restore task does.
    try {
        co_await platform::runtime::sleep(duration);
    } catch (const platform::runtime::CancellationError&) {
    }
}

}  // namespace

// The chunks are views into `text`, which must outlive them; empty text gives no chunks.
// `maxUnits` must be at least 1, because the fallback loop advances by it.
std::vector<std::u16string_view> typingChunks(std::u16string_view text, std::size_t maxUnits) {
    std::vector<std::u16string_view> chunks;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> clusters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText utext = UTEXT_INITIALIZER;
    utext_openUChars(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status) || !clusters) {
        utext_close(&utext);
        // Without ICU's answer every unit is its own character.
        for (std::size_t start = 0; start < text.size(); start += maxUnits) chunks.push_back(text.substr(start, maxUnits));
        return chunks;
    }
    // The boundaries come back as UTF-16 offsets into `text`, so they serve directly as substring
    // positions.
    clusters->setText(&utext, status);
    std::size_t start = 0;
    std::size_t end = 0;
    for (auto boundary = clusters->next(); boundary != icu::BreakIterator::DONE; boundary = clusters->next()) {
        const auto next = static_cast<std::size_t>(boundary);
        // A cluster that would overflow the chunk starts the next one; a
        // cluster longer than a chunk goes whole, alone.
        if (end > start && next - start > maxUnits) {
            // With a limit of 20, 19 letters and then a two-unit emoji would make 21, so the 19 go
            // out here and the emoji opens the next chunk. The `end > start` test keeps an
            // overlong first cluster from pushing an empty chunk.
            chunks.push_back(text.substr(start, end - start));
            start = end;
        }
        end = next;
        if (end - start >= maxUnits) {
            chunks.push_back(text.substr(start, end - start));
            start = end;
        }
    }
    if (end > start) chunks.push_back(text.substr(start, end - start));
    utext_close(&utext);
    return chunks;
}

KeyInputManager& KeyInputManager::shared() {
    static KeyInputManager instance;
    return instance;
}

KeyInputManager::KeyInputManager() : log_(appLogger("KeyInputManager")) {
    // Quitting within the second after a paste still gives the user's
    // pasteboard back.
    willTerminateObserver_ = platform::foundation::NotificationCenter::defaultCenter().addObserver(
        platform::appkit::notifications::kApplicationWillTerminate, nullptr,
        [this](const platform::foundation::Notification&) { restorePendingPasteboard(); });
}

void KeyInputManager::insertWithPasteboard(std::u16string_view text, const std::string& type) {
    log_.debug("🖍️ %s > “%s”", "insertWithPasteboard(_:type:)", toUtf8(text));
    Pasteboard& pasteboard = Pasteboard::general();
    // The oldest content not yet restored is what comes back, unless the user
    // wrote something newer since our last paste.
    if (!pasteboardContentBackup_ || pasteboard.changeCount() != changeCountAfterPaste_) {
        // In a burst, a second paste 300 ms after the first finds the count unchanged and keeps
        // the first snapshot; taking a new one would save our own pasted text as the user's
        // content.
        pasteboardContentBackup_ = snapshotItems(pasteboard);
    }
    pasteboard.clearContents();
    pasteboard.setString(toUtf8(text), type);
    // Read after both the clear and the write, so that our own changes are not mistaken for
    // someone else's.
    changeCountAfterPaste_ = pasteboard.changeCount();

    const auto source = quartz::CGEventSourceCreate(quartz::CGEventSourceStateID::privateState);
    const auto down = quartz::CGEventCreateKeyboardEvent(source, kVKey, true);
    const auto up = quartz::CGEventCreateKeyboardEvent(source, kVKey, false);
    if (down && up) {
        quartz::CGEventSetFlags(down, quartz::kCGEventFlagMaskCommand);
        quartz::CGEventPost(quartz::CGEventTapLocation::hidEventTap, down);
        quartz::CGEventPost(quartz::CGEventTapLocation::hidEventTap, up);
    }

    // Cancelling the earlier task restarts the one-second wait, so a restore from the first paste
    // cannot pull the text away before a later Command-V has been handled.
    if (pasteboardRestoreTask_) pasteboardRestoreTask_->cancel();
    pasteboardRestoreTask_ = platform::runtime::spawn(platform::runtime::Executor::main(), [this]() -> platform::runtime::Task<void> {
        auto wait = settle(1s);
        co_await wait;
        if (!pasteboardContentBackup_) {
            log_.info("🖍️ %s > No backup data > nothing to restore", "insertWithPasteboard(_:type:)");
            co_return;
        }
        // `settle` returns normally when cancelled, so without this test a superseded task would
        // restore at once, in the middle of a burst.
        if (platform::runtime::isCancelled()) {
            log_.debug("🖍️ %s > Restore Cancelled", "insertWithPasteboard(_:type:)");
            co_return;
        }
        restorePasteboard();
    });
}

// Dereferences the backup without a test: callers make sure that it is present.
void KeyInputManager::restorePasteboard() {
    Pasteboard& pasteboard = Pasteboard::general();
    if (pasteboard.changeCount() != changeCountAfterPaste_) {
        // Someone wrote to the pasteboard after our paste: that content stays.
        pasteboardContentBackup_.reset();
        log_.info("🖍️ %s > Pasteboard changed since the paste > backup dropped", "insertWithPasteboard(_:type:)");
        return;
    }
    pasteboard.clearContents();
    pasteboard.writeObjects(std::move(*pasteboardContentBackup_));
    // Moving the items out leaves the optional engaged, and an engaged backup means content still
    // owed to the user, hence the explicit reset.
    pasteboardContentBackup_.reset();
    log_.info("🖍️ %s > Pasteboard restored", "insertWithPasteboard(_:type:)");
}

// The task is cancelled before the restore, so that the content is not written a second time; a
// task that has completed leaves nothing to do.
void KeyInputManager::restorePendingPasteboard() {
    if (!pasteboardRestoreTask_ || pasteboardRestoreTask_->isCompleted()) return;
    pasteboardRestoreTask_->cancel();
    pasteboardRestoreTask_.reset();
    if (pasteboardContentBackup_) restorePasteboard();
}

void KeyInputManager::resetForTesting() {
    if (pasteboardRestoreTask_) pasteboardRestoreTask_->cancel();
    pasteboardRestoreTask_.reset();
    pasteboardContentBackup_.reset();
    changeCountAfterPaste_ = 0;
}

// The space key code is just a carrier: the Unicode string set on the event is what gets typed,
// whatever the keyboard layout.
void KeyInputManager::insertWithKeyEvent(std::u16string_view text) {
    const auto event = quartz::CGEventCreateKeyboardEvent(nullptr, kSpaceKey, true);
    if (!event) {
        log_.error("🖍️ %s > failed to create keyEvent", "insertWithKeyEvent(_:)");
        return;
    }
    log_.debug("🖍️ %s > “%s”", "insertWithKeyEvent(_:)", toUtf8(text));
    for (const std::u16string_view chunk : typingChunks(text)) {
        quartz::CGEventKeyboardSetUnicodeString(event, chunk.size(), chunk.data());
        quartz::CGEventPost(quartz::CGEventTapLocation::hidEventTap, event);
        quartz::CGEventSetType(event, quartz::kCGEventKeyUp);
        quartz::CGEventPost(quartz::CGEventTapLocation::hidEventTap, event);
        // The same event serves the next chunk, so it has to become a key-down again; otherwise
        // that chunk would start with a key-up.
        quartz::CGEventSetType(event, quartz::kCGEventKeyDown);
        platform::runtime::blockingSleep(std::chrono::nanoseconds(4 * nsPerMillisecond));
    }
}

// Unlike `extendSelection`, a count of 0 still waits the 10 ms here.
platform::runtime::Task<void> KeyInputManager::moveCursor(std::int64_t count) {
    pressArrows(count, 0);
    auto wait = settle(10ms);
    co_await wait;
}

platform::runtime::Task<void> KeyInputManager::extendSelection(std::int64_t count) {
    if (count == 0) co_return;
    pressArrows(count, quartz::kCGEventFlagMaskShift);
    auto wait = settle(10ms);
    co_await wait;
}

void KeyInputManager::pressDelete() { pressKey(kDeleteKey); }

void KeyInputManager::pressCopy() { pressKey(kCKey, quartz::kCGEventFlagMaskCommand); }

platform::runtime::Task<void> KeyInputManager::pressPageUp() {
    pressKey(kPageUpKey);
    auto wait = settle(100ms);
    co_await wait;
}

}  // namespace Scribora
