#pragma once

// The system status bar and its items. Each item is a button in a small
// window of the status-bar level at the top of the primary screen, laid out
// from the right. Main thread only.

#include "platform/appkit/Image.hpp"
#include "platform/appkit/ImageView.hpp"
#include "platform/appkit/Panel.hpp"
#include "platform/appkit/View.hpp"
#include "platform/reactive/Cancellable.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

class Menu;
class StatusItem;

class StatusBarButton : public View {
public:
    std::string title;
    std::optional<Image> image;
    std::function<void()> action;
    // The pressed look of the button's cell.
    bool isHighlighted = false;

    // A click: opens the item's menu when it has one, otherwise runs the action.
    void performClick();
    // A mouse-down on the button or on its image views clicks it.
    void mouseDown(const Event& event) override;

private:
    friend class StatusItem;
    StatusItem* item_ = nullptr;
};

class StatusItem {
public:
    ~StatusItem();
    StatusItem(const StatusItem&) = delete;
    StatusItem& operator=(const StatusItem&) = delete;

    static constexpr double kSquareLength = -2;
    static constexpr double kVariableLength = -1;

    // Present unless the status bar was told to give items none (tests of
    // what callers do when the platform gives no button).
    StatusBarButton* button() const { return hasButton_ ? button_.get() : nullptr; }
    double length() const { return length_; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    std::shared_ptr<Menu> menu;
    // How often the item's menu was opened by a click.
    int menuOpenCount() const { return menuOpenCount_; }

    // The window holding the button (on screen while the item is visible).
    Window& window() { return *window_; }

private:
    friend class StatusBar;
    friend class StatusBarButton;
    explicit StatusItem(double length);

    double length_;
    bool visible_ = true;
    bool hasButton_ = true;
    int menuOpenCount_ = 0;
    std::shared_ptr<StatusBarButton> button_;
    std::unique_ptr<Panel> window_;
};

class StatusBar {
public:
    static StatusBar& system();
    static constexpr double kThickness = 22;

    std::shared_ptr<StatusItem> statusItem(double length);
    void removeStatusItem(const std::shared_ptr<StatusItem>& item);
    // Items still held by someone, in the order they were made (rightmost first).
    std::vector<std::shared_ptr<StatusItem>> items() const;
    // Places the visible items again (after a change of screens or visibility).
    void layout();
    // Items made from now on have no button (tests).
    void setGivesNoButtonForTesting(bool none) { givesNoButton_ = none; }

private:
    StatusBar();
    bool givesNoButton_ = false;
    std::vector<std::weak_ptr<StatusItem>> items_;
    reactive::Cancellable screenChanges_;
};

}  // namespace platform::appkit
