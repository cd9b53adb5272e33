#pragma once

// Menus: the main menu and the menus of status items. Items carry their
// action as a callback; tests and the simulated desktop choose items by title.

#include "platform/appkit/Image.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

class Menu;

enum class ControlState { off = 0, on = 1, mixed = -1 };

struct KeyModifiers {
    static constexpr std::uint64_t shift = 1u << 17;
    static constexpr std::uint64_t control = 1u << 18;
    static constexpr std::uint64_t option = 1u << 19;
    static constexpr std::uint64_t command = 1u << 20;
};

class MenuItem {
public:
    MenuItem(std::string title, std::function<void(MenuItem&)> action = {}, std::string keyEquivalent = {})
        : title(std::move(title)), keyEquivalent(std::move(keyEquivalent)), action(std::move(action)) {}
    static std::shared_ptr<MenuItem> separator();

    std::string title;
    std::string keyEquivalent;
    std::uint64_t keyEquivalentModifierMask = KeyModifiers::command;
    std::function<void(MenuItem&)> action;
    ControlState state = ControlState::off;
    bool isEnabled = true;
    bool isHidden = false;
    int tag = 0;
    std::string identifier;
    std::optional<Image> image;
    std::shared_ptr<Menu> submenu;

    bool isSeparatorItem() const { return separator_; }
    // Runs the action of an enabled, visible item; answers whether it ran.
    bool perform();

private:
    bool separator_ = false;
};

class Menu {
public:
    explicit Menu(std::string title = {}) : title(std::move(title)) {}

    std::string title;

    std::shared_ptr<MenuItem> addItem(std::shared_ptr<MenuItem> item);
    std::shared_ptr<MenuItem> addItem(std::string title, std::function<void(MenuItem&)> action = {},
                                      std::string keyEquivalent = {});
    void insertItem(std::shared_ptr<MenuItem> item, std::size_t index);
    void removeItem(const MenuItem& item);
    void removeAllItems() { items_.clear(); }
    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    std::size_t numberOfItems() const { return items_.size(); }

    MenuItem* item(const std::string& title) const;
    MenuItem* item(int tag) const;
    // An item anywhere below, by the titles along the way ("File", "New").
    MenuItem* item(const std::vector<std::string>& path) const;
    // Finds the item whose key equivalent and modifiers match, through submenus.
    MenuItem* itemForKeyEquivalent(const std::string& key, std::uint64_t modifiers) const;
    // Chooses an item as the user would: false when it is missing or disabled.
    bool performItem(const std::vector<std::string>& path);

private:
    std::vector<std::shared_ptr<MenuItem>> items_;
};

}  // namespace platform::appkit
