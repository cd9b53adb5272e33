/*
 * Keeps one key combination per name in the user defaults, runs the handlers registered for a
 * pressed or released combination, and records new combinations. A key-down is offered to an
 * active recording first and reaches the handlers only when none is running. Handlers, the
 * combinations they match and the recording live in one registry behind a mutex. Callbacks are
 * copied or moved out under that lock and run after it is released, so they may call back in.
 */
#include "platform/services/KeyboardShortcuts.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/reactive/Published.hpp"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::services {

namespace {

using foundation::PropertyValue;
using foundation::UserDefaults;

// Stored form: a dictionary of the key code and the modifier flags; false
// marks a name the user cleared, so the default is not applied again.
constexpr const char* kKeyCode = "carbonKeyCode";
constexpr const char* kModifiers = "modifierFlags";

constexpr std::uint16_t kEscapeKey = 53;

// The name waiting for a key and the callback told of the result, which may be empty.
struct Recording {
    KeyboardShortcuts::Name name;
    KeyboardShortcuts::RecordedHandler recorded;
};

struct Registry {
    std::mutex mutex;
    std::multimap<std::string, KeyboardShortcuts::Handler> keyUpHandlers;
    std::multimap<std::string, KeyboardShortcuts::Handler> keyDownHandlers;
    std::map<int, KeyboardShortcuts::ChangeHandler> changeHandlers;
    // Only ever counts up, even across removeAllHandlers, so an old token cannot remove a handler
    // added later.
    int nextToken = 1;
    // The current combination of every name with a handler.
    std::map<std::string, std::optional<KeyboardShortcut>> combinations;
    std::optional<Recording> recording;
    // The key whose down ended a recording: its up is the recorder's too.
    std::optional<std::uint16_t> recordedKeyUp;
    // Signals that a shortcut or the recording state changed, so whatever shows them can draw
    // again.
    reactive::ObservableObject display;

    static Registry& shared() {
        static Registry registry;
        return registry;
    }
};

// The text of a key on the ANSI layout, by virtual key code.
const char* keyText(std::uint16_t keyCode) {
    // Built once, on the first call. A code not listed, such as 10, gives null, and callers must
    // check for it.
    static const std::map<std::uint16_t, const char*> keys = {
        {0, "A"},   {1, "S"},   {2, "D"},   {3, "F"},   {4, "H"},   {5, "G"},   {6, "Z"},   {7, "X"},  {8, "C"},
        {9, "V"},   {11, "B"},  {12, "Q"},  {13, "W"},  {14, "E"},  {15, "R"},  {16, "Y"},  {17, "T"}, {18, "1"},
        {19, "2"},  {20, "3"},  {21, "4"},  {22, "6"},  {23, "5"},  {24, "="},  {25, "9"},  {26, "7"}, {27, "-"},
        {28, "8"},  {29, "0"},  {30, "]"},  {31, "O"},  {32, "U"},  {33, "["},  {34, "I"},  {35, "P"}, {37, "L"},
        {38, "J"},  {39, "'"},  {40, "K"},  {41, ";"},  {42, "\\"}, {43, ","},  {44, "/"},  {45, "N"}, {46, "M"},
        {47, "."},  {50, "`"},  {36, "↩"},  {48, "⇥"},  {49, "Space"}, {51, "⌫"}, {53, "⎋"}, {117, "⌦"},
        {123, "←"}, {124, "→"}, {125, "↓"}, {126, "↑"}, {122, "F1"}, {120, "F2"}, {99, "F3"}, {118, "F4"},
        {96, "F5"}, {97, "F6"}, {98, "F7"}, {100, "F8"}, {101, "F9"}, {109, "F10"}, {103, "F11"}, {111, "F12"},
    };
    const auto found = keys.find(keyCode);
    return found == keys.end() ? nullptr : found->second;
}

PropertyValue stored(const KeyboardShortcut& shortcut) {
    return PropertyValue(PropertyValue::Dictionary{
        {kKeyCode, PropertyValue(static_cast<std::int64_t>(shortcut.keyCode))},
        {kModifiers, PropertyValue(static_cast<std::int64_t>(shortcut.modifiers & ModifierFlag::all))},
    });
}

std::optional<KeyboardShortcut> parsed(const PropertyValue& value) {
    const auto* dictionary = value.dictionary();
    // The false marker of a cleared name ends here, since it is no dictionary.
    if (!dictionary) return std::nullopt;
    const auto key = dictionary->find(kKeyCode);
    const auto modifiers = dictionary->find(kModifiers);
    if (key == dictionary->end() || modifiers == dictionary->end()) return std::nullopt;
    const auto* keyCode = key->second.integer();
    const auto* flags = modifiers->second.integer();
    // The range is checked before narrowing to 16 bits; otherwise 65589 would wrap to 53 and pass
    // for Escape.
    if (!keyCode || !flags || *keyCode < 0 || *keyCode > 0xFFFF) return std::nullopt;
    return KeyboardShortcut{static_cast<std::uint16_t>(*keyCode), static_cast<std::uint64_t>(*flags) & ModifierFlag::all};
}

// Keeps the new combination of a name with handlers.
void keep(const std::string& name, const std::optional<KeyboardShortcut>& shortcut) {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    const auto kept = registry.combinations.find(name);
    // A name without an entry has no handlers yet and is skipped; addHandler reads its stored
    // combination when the first one arrives.
    if (kept != registry.combinations.end()) kept->second = shortcut;
}

void redrawRecorders() { Registry::shared().display.objectWillChange().send({}); }

void announce(const std::string& name, const std::optional<KeyboardShortcut>& shortcut) {
    std::vector<KeyboardShortcuts::ChangeHandler> handlers;
    {
        auto& registry = Registry::shared();
        std::lock_guard lock(registry.mutex);
        // Copied because a handler may add or remove change handlers, which takes the same
        // non-recursive mutex. One removed while a round is under way can therefore still be
        // called in that round.
        for (const auto& [token, handler] : registry.changeHandlers) handlers.push_back(handler);
    }
    for (const auto& handler : handlers) handler(name, shortcut);
    redrawRecorders();
}

bool isFunctionKey(std::uint16_t keyCode) {
    const char* key = keyText(keyCode);
    // The second character tells F1 to F12 from the letter F, whose text is just "F".
    return key && key[0] == 'F' && key[1] != '\0';
}

}  // namespace

std::optional<std::string> KeyboardShortcut::description() const {
    const char* key = keyText(keyCode);
    // A key without a text has no description at all, rather than one made of modifiers alone.
    if (!key) return std::nullopt;
    std::string text;
    // The symbols come in a fixed order whatever the order of pressing: key code 1 with Command
    // and Shift gives "⇧⌘S".
    if (modifiers & ModifierFlag::control) text += "⌃";
    if (modifiers & ModifierFlag::option) text += "⌥";
    if (modifiers & ModifierFlag::shift) text += "⇧";
    if (modifiers & ModifierFlag::command) text += "⌘";
    return text + key;
}

KeyboardShortcuts::Name::Name(std::string rawValue, std::optional<KeyboardShortcut> defaultShortcut)
    : rawValue_(std::move(rawValue)), defaultShortcut_(std::move(defaultShortcut)) {
    auto defaults = UserDefaults::standard();
    const std::string key = storageKey(rawValue_);
    // Writes the default only when nothing is stored. The false marker counts as stored, so a name
    // the user cleared stays cleared at the next start.
    if (defaultShortcut_ && !defaults.object(key)) defaults.set(key, stored(*defaultShortcut_));
}

std::string KeyboardShortcuts::storageKey(const std::string& rawName) { return "KeyboardShortcuts_" + rawName; }

std::optional<KeyboardShortcut> KeyboardShortcuts::getShortcut(const Name& name) {
    auto defaults = UserDefaults::standard();
    const std::string key = storageKey(name.rawValue());
    const auto value = defaults.object(key);
    // Reached when the entry has gone since the name was made, for example after reset(): the
    // default is written back and returned. An entry that is present but unreadable gives no
    // shortcut, not the default.
    if (!value && name.defaultShortcut()) {
        defaults.set(key, stored(*name.defaultShortcut()));
        return name.defaultShortcut();
    }
    return value ? parsed(*value) : std::nullopt;
}

void KeyboardShortcuts::setShortcut(const std::optional<KeyboardShortcut>& shortcut, const Name& name) {
    // Stored first, then the registry, then the announcement, so a change handler that calls
    // getShortcut or presses the combination already meets the new one.
    UserDefaults::standard().set(storageKey(name.rawValue()), shortcut ? stored(*shortcut) : PropertyValue(false));
    keep(name.rawValue(), shortcut);
    announce(name.rawValue(), shortcut);
}

void KeyboardShortcuts::reset(const Name& name) {
    UserDefaults::standard().removeObject(storageKey(name.rawValue()));
    // Names with handlers go back to the default at once; the stored entry itself is written again
    // by the next getShortcut or by making the name anew.
    keep(name.rawValue(), name.defaultShortcut());
    redrawRecorders();
}

namespace {

void addHandler(std::multimap<std::string, KeyboardShortcuts::Handler> Registry::*handlers,
                const KeyboardShortcuts::Name& name, KeyboardShortcuts::Handler handler) {
    // Read before locking, so the user defaults are not touched while the registry is held.
    const auto current = KeyboardShortcuts::getShortcut(name);
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    (registry.*handlers).emplace(name.rawValue(), std::move(handler));
    // One entry per name, shared by its key-up and key-down handlers however many there are.
    registry.combinations[name.rawValue()] = current;
}

// Runs the handlers whose name's current combination is `shortcut`; they run
// outside the lock, so a handler may add handlers.
bool runHandlers(std::multimap<std::string, KeyboardShortcuts::Handler> Registry::*handlers,
                 const KeyboardShortcut& shortcut) {
    std::vector<KeyboardShortcuts::Handler> matching;
    {
        auto& registry = Registry::shared();
        std::lock_guard lock(registry.mutex);
        for (const auto& [rawName, combination] : registry.combinations) {
            // A cleared name holds no combination and so equals no pressed key.
            if (combination != shortcut) continue;
            // Empty when the name has handlers only for the other direction. Two names with the
            // same combination both contribute theirs.
            const auto [first, last] = (registry.*handlers).equal_range(rawName);
            for (auto it = first; it != last; ++it) matching.push_back(it->second);
        }
    }
    for (const auto& handler : matching) handler();
    // True tells the caller the key was used; a combination that matches a name without handlers
    // for this direction gives false.
    return !matching.empty();
}

// A key-down while a recorder control records: what it makes of the key.
bool record(const KeyboardShortcut& pressed) {
    // Holds the finished recording past the locked block; still empty afterwards means the key
    // cancelled it.
    std::optional<Recording> ended;
    {
        auto& registry = Registry::shared();
        std::lock_guard lock(registry.mutex);
        if (!registry.recording) return false;
        // Shift is left out on purpose of the rule below: Shift+S types a capital letter, while
        // Command+S can be a shortcut.
        const bool withModifier =
            (pressed.modifiers & (ModifierFlag::control | ModifierFlag::option | ModifierFlag::command)) != 0;
        // Escape alone cancels, but Command+Escape is recorded like any other combination. F5
        // alone is recorded too, whereas S or Shift+S is swallowed and the recording waits for
        // another key.
        const bool cancels = pressed.keyCode == kEscapeKey && !withModifier;
        // A plain key (or one with Shift only) is no shortcut: recording goes on.
        if (!cancels && !withModifier && !isFunctionKey(pressed.keyCode)) return true;
        ended = std::move(registry.recording);
        // Moving from an optional leaves it engaged, so without this reset the recording would
        // still seem to run.
        registry.recording.reset();
        // Set for a cancelling Escape as well, so its release does not reach the key-up handlers
        // either.
        registry.recordedKeyUp = pressed.keyCode;
        if (cancels) ended.reset();
    }
    if (!ended) {
        redrawRecorders();
        return true;
    }
    const KeyboardShortcut shortcut{pressed.keyCode, pressed.modifiers & ModifierFlag::all};
    // Must run unlocked, as setShortcut takes the registry's mutex itself. The callback follows it
    // and finds the new shortcut already stored.
    KeyboardShortcuts::setShortcut(shortcut, ended->name);
    if (ended->recorded) ended->recorded(shortcut);
    return true;
}

}  // namespace

void KeyboardShortcuts::onKeyUp(const Name& name, Handler handler) {
    addHandler(&Registry::keyUpHandlers, name, std::move(handler));
}

void KeyboardShortcuts::onKeyDown(const Name& name, Handler handler) {
    addHandler(&Registry::keyDownHandlers, name, std::move(handler));
}

bool KeyboardShortcuts::simulateKeyUp(const KeyboardShortcut& shortcut) {
    {
        auto& registry = Registry::shared();
        std::lock_guard lock(registry.mutex);
        // While recording, releases are swallowed too, such as that of a plain key the recorder
        // ignored.
        if (registry.recording) return true;
        // Compares the key code only, because modifiers may be let go first: after recording
        // Command+S, the release of S can arrive without Command. It is cleared on use, so just
        // one release is swallowed.
        if (registry.recordedKeyUp == shortcut.keyCode) {
            registry.recordedKeyUp.reset();
            return true;
        }
    }
    return runHandlers(&Registry::keyUpHandlers, shortcut);
}

bool KeyboardShortcuts::simulateKeyDown(const KeyboardShortcut& shortcut) {
    // A key the recorder takes ends here, so recording a combination does not also run the
    // handlers it belongs to.
    if (record(shortcut)) return true;
    return runHandlers(&Registry::keyDownHandlers, shortcut);
}

void KeyboardShortcuts::startRecording(const Name& name, RecordedHandler recorded) {
    {
        auto& registry = Registry::shared();
        std::lock_guard lock(registry.mutex);
        // Replaces a recording already under way, whose callback is then not called.
        registry.recording = Recording{name, std::move(recorded)};
    }
    redrawRecorders();
}

void KeyboardShortcuts::cancelRecording() {
    {
        auto& registry = Registry::shared();
        std::lock_guard lock(registry.mutex);
        // With nothing to cancel, no redraw is sent. A cancelled recording leaves the stored
        // shortcut alone and does not call its callback.
        if (!registry.recording) return;
        registry.recording.reset();
    }
    redrawRecorders();
}

std::optional<std::string> KeyboardShortcuts::recordingName() {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    if (!registry.recording) return std::nullopt;
    return registry.recording->name.rawValue();
}

const reactive::ObservableObject& KeyboardShortcuts::display() { return Registry::shared().display; }

int KeyboardShortcuts::addChangeHandler(ChangeHandler handler) {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    const int token = registry.nextToken++;
    registry.changeHandlers.emplace(token, std::move(handler));
    return token;
}

void KeyboardShortcuts::removeChangeHandler(int token) {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    registry.changeHandlers.erase(token);
}

void KeyboardShortcuts::removeAllHandlers() {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    registry.keyUpHandlers.clear();
    registry.keyDownHandlers.clear();
    registry.changeHandlers.clear();
    // Only the registry is emptied; stored shortcuts stay in the user defaults, and addHandler
    // reads them again.
    registry.combinations.clear();
    registry.recording.reset();
    registry.recordedKeyUp.reset();
}

}  // namespace platform::services
