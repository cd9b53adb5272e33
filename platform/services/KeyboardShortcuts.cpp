#include "platform/services/KeyboardShortcuts.hpp"

#include "platform/foundation/UserDefaults.hpp"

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

struct Registry {
    std::mutex mutex;
    std::multimap<std::string, KeyboardShortcuts::Handler> keyUpHandlers;
    std::multimap<std::string, KeyboardShortcuts::Handler> keyDownHandlers;
    std::map<int, KeyboardShortcuts::ChangeHandler> changeHandlers;
    int nextToken = 1;

    static Registry& shared() {
        static Registry registry;
        return registry;
    }
};

// The text of a key on the ANSI layout, by virtual key code.
const char* keyText(std::uint16_t keyCode) {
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
    if (!dictionary) return std::nullopt;
    const auto key = dictionary->find(kKeyCode);
    const auto modifiers = dictionary->find(kModifiers);
    if (key == dictionary->end() || modifiers == dictionary->end()) return std::nullopt;
    const auto* keyCode = key->second.integer();
    const auto* flags = modifiers->second.integer();
    if (!keyCode || !flags || *keyCode < 0 || *keyCode > 0xFFFF) return std::nullopt;
    return KeyboardShortcut{static_cast<std::uint16_t>(*keyCode), static_cast<std::uint64_t>(*flags) & ModifierFlag::all};
}

void announce(const std::string& name, const std::optional<KeyboardShortcut>& shortcut) {
    std::vector<KeyboardShortcuts::ChangeHandler> handlers;
    {
        auto& registry = Registry::shared();
        std::lock_guard lock(registry.mutex);
        for (const auto& [token, handler] : registry.changeHandlers) handlers.push_back(handler);
    }
    for (const auto& handler : handlers) handler(name, shortcut);
}

}  // namespace

std::optional<std::string> KeyboardShortcut::description() const {
    const char* key = keyText(keyCode);
    if (!key) return std::nullopt;
    std::string text;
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
    if (defaultShortcut_ && !defaults.object(key)) defaults.set(key, stored(*defaultShortcut_));
}

std::string KeyboardShortcuts::storageKey(const std::string& rawName) { return "KeyboardShortcuts_" + rawName; }

std::optional<KeyboardShortcut> KeyboardShortcuts::getShortcut(const Name& name) {
    const auto value = UserDefaults::standard().object(storageKey(name.rawValue()));
    return value ? parsed(*value) : std::nullopt;
}

void KeyboardShortcuts::setShortcut(const std::optional<KeyboardShortcut>& shortcut, const Name& name) {
    UserDefaults::standard().set(storageKey(name.rawValue()), shortcut ? stored(*shortcut) : PropertyValue(false));
    announce(name.rawValue(), shortcut);
}

void KeyboardShortcuts::reset(const Name& name) { UserDefaults::standard().removeObject(storageKey(name.rawValue())); }

void KeyboardShortcuts::onKeyUp(const Name& name, Handler handler) {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    registry.keyUpHandlers.emplace(name.rawValue(), std::move(handler));
}

void KeyboardShortcuts::onKeyDown(const Name& name, Handler handler) {
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    registry.keyDownHandlers.emplace(name.rawValue(), std::move(handler));
}

namespace {

// Runs the handlers whose name's current combination is `shortcut`; they run
// outside the lock, so a handler may add handlers.
bool runHandlers(std::multimap<std::string, KeyboardShortcuts::Handler> Registry::*handlers,
                 const KeyboardShortcut& shortcut) {
    std::vector<std::pair<std::string, KeyboardShortcuts::Handler>> registered;
    {
        auto& registry = Registry::shared();
        std::lock_guard lock(registry.mutex);
        registered.assign((registry.*handlers).begin(), (registry.*handlers).end());
    }
    if (registered.empty()) return false;
    // One look at the stored combinations per key press: a name made here
    // would read the defaults once more to apply its default.
    const auto defaults = UserDefaults::standard();
    bool ran = false;
    for (const auto& [rawName, handler] : registered) {
        const auto value = defaults.object(KeyboardShortcuts::storageKey(rawName));
        if (!value || parsed(*value) != shortcut) continue;
        handler();
        ran = true;
    }
    return ran;
}

}  // namespace

bool KeyboardShortcuts::simulateKeyUp(const KeyboardShortcut& shortcut) {
    return runHandlers(&Registry::keyUpHandlers, shortcut);
}

bool KeyboardShortcuts::simulateKeyDown(const KeyboardShortcut& shortcut) {
    return runHandlers(&Registry::keyDownHandlers, shortcut);
}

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
}

}  // namespace platform::services
