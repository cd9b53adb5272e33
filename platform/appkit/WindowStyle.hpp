#pragma once

// The option sets and levels of windows, with the platform's raw values so
// that numbers such as the style mask 0x8080 keep their meaning.

#include <compare>
#include <cstdint>

namespace platform::appkit {

template <class Self>
struct OptionSet {
    std::uint64_t rawValue = 0;

    constexpr OptionSet() = default;
    constexpr explicit OptionSet(std::uint64_t raw) : rawValue(raw) {}
    constexpr bool contains(Self other) const { return (rawValue & other.rawValue) == other.rawValue; }
    constexpr Self operator|(Self other) const { return Self(rawValue | other.rawValue); }
    constexpr Self without(Self other) const { return Self(rawValue & ~other.rawValue); }
    constexpr void insert(Self other) { rawValue |= other.rawValue; }
    constexpr void remove(Self other) { rawValue &= ~other.rawValue; }
    constexpr bool operator==(const OptionSet&) const = default;
};

struct WindowStyleMask : OptionSet<WindowStyleMask> {
    using OptionSet::OptionSet;
    static const WindowStyleMask borderless, titled, closable, miniaturizable, resizable, utilityWindow,
        nonactivatingPanel, unifiedTitleAndToolbar, fullSizeContentView;
};
inline constexpr WindowStyleMask WindowStyleMask::borderless{0};
inline constexpr WindowStyleMask WindowStyleMask::titled{1 << 0};
inline constexpr WindowStyleMask WindowStyleMask::closable{1 << 1};
inline constexpr WindowStyleMask WindowStyleMask::miniaturizable{1 << 2};
inline constexpr WindowStyleMask WindowStyleMask::resizable{1 << 3};
inline constexpr WindowStyleMask WindowStyleMask::utilityWindow{1 << 4};
inline constexpr WindowStyleMask WindowStyleMask::nonactivatingPanel{1 << 7};
inline constexpr WindowStyleMask WindowStyleMask::unifiedTitleAndToolbar{1 << 12};
inline constexpr WindowStyleMask WindowStyleMask::fullSizeContentView{1 << 15};

struct WindowCollectionBehavior : OptionSet<WindowCollectionBehavior> {
    using OptionSet::OptionSet;
    static const WindowCollectionBehavior canJoinAllSpaces, moveToActiveSpace, managed, transient, stationary,
        participatesInCycle, ignoresCycle, fullScreenPrimary, fullScreenAuxiliary;
};
inline constexpr WindowCollectionBehavior WindowCollectionBehavior::canJoinAllSpaces{1 << 0};
inline constexpr WindowCollectionBehavior WindowCollectionBehavior::moveToActiveSpace{1 << 1};
inline constexpr WindowCollectionBehavior WindowCollectionBehavior::managed{1 << 2};
inline constexpr WindowCollectionBehavior WindowCollectionBehavior::transient{1 << 3};
inline constexpr WindowCollectionBehavior WindowCollectionBehavior::stationary{1 << 4};
inline constexpr WindowCollectionBehavior WindowCollectionBehavior::participatesInCycle{1 << 5};
inline constexpr WindowCollectionBehavior WindowCollectionBehavior::ignoresCycle{1 << 6};
inline constexpr WindowCollectionBehavior WindowCollectionBehavior::fullScreenPrimary{1 << 7};
inline constexpr WindowCollectionBehavior WindowCollectionBehavior::fullScreenAuxiliary{1 << 8};

// Windows of a higher level stay above those of a lower one.
struct WindowLevel {
    int rawValue = 0;

    static constexpr int normal = 0;
    static constexpr int floating = 3;
    static constexpr int modalPanel = 8;
    static constexpr int mainMenu = 24;
    static constexpr int statusBar = 25;
    static constexpr int popUpMenu = 101;
    static constexpr int screenSaver = 1000;

    constexpr WindowLevel() = default;
    constexpr WindowLevel(int raw) : rawValue(raw) {}
    constexpr auto operator<=>(const WindowLevel&) const = default;
};

enum class BackingStoreType { retained = 0, nonretained = 1, buffered = 2 };
enum class WindowTitleVisibility { visible = 0, hidden = 1 };

}  // namespace platform::appkit
