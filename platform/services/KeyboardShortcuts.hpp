#pragma once

// The global keyboard-shortcut recorder: named shortcuts with an optional
// default, the user's combination of each name kept across launches in the
// application's own standard defaults (never in a shared suite), and key-up
// and key-down handlers that run when a name's combination is pressed
// anywhere. This desktop has no system-wide hot keys: a press reaches the
// handlers through simulateKeyDown() and simulateKeyUp(), which the simulated
// desktop's input and tests call. The combinations of the names that have
// handlers are kept in memory, so a press costs a lookup, not a read of the
// defaults; the recorder's own operations keep them current.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::reactive {
class ObservableObject;
}

namespace platform::services {

// Modifier bits as the platform's event flags carry them.
namespace ModifierFlag {
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t option = 0x80000;
inline constexpr std::uint64_t command = 0x100000;
inline constexpr std::uint64_t all = shift | control | option | command;
}  // namespace ModifierFlag

struct KeyboardShortcut {
    std::uint16_t keyCode = 0;     // the virtual key code (ANSI layout)
    std::uint64_t modifiers = 0;   // ModifierFlag bits; others are ignored

    // The modifier symbols in the platform's order (⌃⌥⇧⌘) followed by the
    // key, "⇧⌥⌘L" style; none when the key has no text form.
    std::optional<std::string> description() const;

    friend bool operator==(const KeyboardShortcut& a, const KeyboardShortcut& b) {
        return a.keyCode == b.keyCode && (a.modifiers & ModifierFlag::all) == (b.modifiers & ModifierFlag::all);
    }
};

class KeyboardShortcuts {
public:
    // A named shortcut. Creating a name with a default stores the default as
    // the user's shortcut when nothing at all is stored for the name yet; a
    // shortcut the user cleared stays cleared.
    class Name {
    public:
        Name(std::string rawValue, std::optional<KeyboardShortcut> defaultShortcut = std::nullopt);

        const std::string& rawValue() const { return rawValue_; }
        const std::optional<KeyboardShortcut>& defaultShortcut() const { return defaultShortcut_; }

    private:
        std::string rawValue_;
        std::optional<KeyboardShortcut> defaultShortcut_;
    };

    using Handler = std::function<void()>;
    using ChangeHandler = std::function<void(const std::string& name, const std::optional<KeyboardShortcut>&)>;

    // The current combination of `name`: none once cleared or never set. The
    // default is stored first while nothing is stored for the name (a fresh
    // defaults domain after the name was made).
    static std::optional<KeyboardShortcut> getShortcut(const Name& name);
    // Records a new combination; none clears it (and it stays cleared).
    static void setShortcut(const std::optional<KeyboardShortcut>& shortcut, const Name& name);
    // Forgets what is stored for `name`, as if it had never been created: its
    // default applies again.
    static void reset(const Name& name);

    // Runs `handler` on every key-up of the combination of `name`.
    static void onKeyUp(const Name& name, Handler handler);
    // Runs `handler` on every key-down of the combination of `name`.
    static void onKeyDown(const Name& name, Handler handler);
    // The stand-in for the system's hot keys: runs the key-up (key-down)
    // handlers of every name whose current combination is `shortcut`, in the
    // order they were added. True when one ran.
    // While a recorder control records, key-downs go to it instead (true).
    static bool simulateKeyUp(const KeyboardShortcut& shortcut);
    static bool simulateKeyDown(const KeyboardShortcut& shortcut);

    // The recorder control's recording of a new combination for `name`: the
    // next key-down with Control, Option or Command (or a function key)
    // becomes its combination through setShortcut, then `recorded` runs with
    // it; Escape cancels. Key-downs reach the recording before any handler.
    // Starting another recording ends this one.
    using RecordedHandler = std::function<void(const std::optional<KeyboardShortcut>&)>;
    static void startRecording(const Name& name, RecordedHandler recorded);
    static void cancelRecording();
    // The raw name being recorded, if any.
    static std::optional<std::string> recordingName();
    // Announces every change of a combination and of the recording, so that
    // every recorder control redraws.
    static const reactive::ObservableObject& display();

    // Tells `handler` of every recorded or cleared combination (recorder
    // controls redraw, tests record). Returns a token for removeChangeHandler.
    static int addChangeHandler(ChangeHandler handler);
    static void removeChangeHandler(int token);
    // Drops every key-up, key-down and change handler, the kept combinations
    // and a recording (between tests).
    static void removeAllHandlers();

    // The defaults key that holds a name's combination.
    static std::string storageKey(const std::string& rawName);
};

}  // namespace platform::services
