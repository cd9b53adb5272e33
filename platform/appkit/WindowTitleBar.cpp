// A titled window's title bar: its three buttons, the view that holds them,
// and the toolbar band under it.

#include "platform/appkit/Window.hpp"

#include <cstddef>

namespace platform::appkit {

namespace {

constexpr double kWindowButtonSize = 12;
constexpr double kWindowButtonSpacing = 8;
// The buttons' accessibility identifiers, in button order.
constexpr const char* kWindowButtonNames[] = {"CloseButton", "MinimizeButton", "ZoomButton"};

bool isWindowButton(const View& view) {
    for (const char* name : kWindowButtonNames)
        if (view.accessibility().identifier == name) return true;
    return false;
}

}  // namespace

Rect Window::titleBarRect() const {
    if (!styleMask_.contains(WindowStyleMask::titled)) return {};
    const double height = kTitleBarHeight + (toolbar_ ? kToolbarHeight : 0);
    return {0, frame_.height - height, frame_.width, height};
}

void Window::layoutTitleBar() {
    if (!titleBarView_) return;
    titleBarView_->setFrame(titleBarRect());
    const auto& buttons = titleBarView_->subviews();
    // The buttons sit at the top left of the bar, whatever was added behind them.
    std::size_t index = 0;
    for (const auto& button : buttons) {
        if (!isWindowButton(*button)) continue;
        const double x = kWindowButtonSpacing + static_cast<double>(index++) * (kWindowButtonSize + kWindowButtonSpacing);
        button->setFrame({x, titleBarView_->frame().height - (kTitleBarHeight + kWindowButtonSize) / 2, kWindowButtonSize,
                          kWindowButtonSize});
    }
}

View* Window::standardWindowButton(WindowButton which) {
    if (!styleMask_.contains(WindowStyleMask::titled)) return nullptr;
    if (!titleBarView_) {
        titleBarView_ = std::make_shared<View>();
        titleBarView_->accessibility().identifier = "TitleBar";
        for (const char* name : kWindowButtonNames) {
            auto button = std::make_shared<View>();
            button->accessibility().identifier = name;
            button->accessibility().isElement = true;
            titleBarView_->addSubview(button);
        }
        layoutTitleBar();
    }
    std::size_t wanted = static_cast<std::size_t>(which);
    for (const auto& view : titleBarView_->subviews()) {
        if (!isWindowButton(*view)) continue;
        if (wanted-- == 0) return view.get();
    }
    return nullptr;
}

void Window::setToolbar(std::shared_ptr<Toolbar> toolbar) {
    toolbar_ = std::move(toolbar);
    layoutTitleBar();
    if (contentView_) {
        const auto content = contentRect();
        contentView_->setFrame({0, 0, content.width, content.height});
    }
}

std::optional<Rect> Window::toolbarItemFrame(const std::string& identifier) const {
    if (!toolbar_ || !styleMask_.contains(WindowStyleMask::titled)) return std::nullopt;
    const auto& items = toolbar_->items();
    const double left = (frame_.width - static_cast<double>(items.size()) * kToolbarItemWidth) / 2;
    const double bottom = frame_.height - kTitleBarHeight - kToolbarHeight;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].itemIdentifier == identifier)
            return Rect{left + static_cast<double>(i) * kToolbarItemWidth, bottom, kToolbarItemWidth, kToolbarHeight};
    }
    return std::nullopt;
}

bool Window::clickToolbar(Point locationInWindow) {
    if (!toolbar_) return false;
    // A copy of the identifiers: an item's action may rebuild the items.
    std::vector<std::string> identifiers;
    for (const auto& item : toolbar_->items()) identifiers.push_back(item.itemIdentifier);
    for (const auto& identifier : identifiers) {
        if (const auto place = toolbarItemFrame(identifier); place && place->contains(locationInWindow))
            return toolbar_->clickItem(identifier);
    }
    return false;
}

}  // namespace platform::appkit
