/*
 * Lays out the status items' windows from right to left along the top of the primary screen. The
 * bar holds its items weakly, so an item lasts as long as its callers keep it. Creating, removing,
 * showing or hiding an item and a change of screens all end in layout(), which drops expired
 * entries and sets the frames afresh.
 */
#include "platform/appkit/StatusItem.hpp"

#include "platform/appkit/Menu.hpp"
#include "platform/appkit/Screen.hpp"

#include <algorithm>

namespace platform::appkit {

namespace {

// The status-bar window: it shows the button and never takes the focus.
class StatusBarWindow : public Panel {
public:
    StatusBarWindow() : Panel({}, WindowStyleMask::borderless | WindowStyleMask::nonactivatingPanel) {
        setLevel(WindowLevel::statusBar);
        setCollectionBehavior(WindowCollectionBehavior::canJoinAllSpaces | WindowCollectionBehavior::stationary);
        isOpaque = false;
        backgroundColor = ui::Color::clear();
    }
    bool canBecomeKeyWindow() const override { return false; }
};

// Room left of the rightmost item for the clock.
constexpr double kRightInset = 120;
constexpr double kVariableWidth = 44;

}  // namespace

void StatusBarButton::performClick() {
    // A menu takes precedence: the click is counted and the action does not run.
    if (item_ && item_->menu) {
        ++item_->menuOpenCount_;
        return;
    }
    if (action) action();
}

void StatusBarButton::mouseDown(const Event&) { performClick(); }

StatusItem::StatusItem(double length)
    : length_(length), button_(std::make_shared<StatusBarButton>()), window_(std::make_unique<StatusBarWindow>()) {
    button_->item_ = this;
    window_->setContentView(button_);
}

// The button is shared and can outlive the item, so its raw back pointer is cleared; a later click
// then goes straight to the action.
StatusItem::~StatusItem() { button_->item_ = nullptr; }

void StatusItem::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    StatusBar::system().layout();
}

StatusBar& StatusBar::system() {
    static StatusBar instance;
    return instance;
}

StatusBar::StatusBar()
    : screenChanges_(Screen::screenParametersDidChange().sink([this](const reactive::Unit&) { layout(); })) {}

std::shared_ptr<StatusItem> StatusBar::statusItem(double length) {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<StatusItem> item(new StatusItem(length));
    item->hasButton_ = !givesNoButton_;
    items_.push_back(item);
    layout();
    return item;
}

void StatusBar::removeStatusItem(const std::shared_ptr<StatusItem>& item) {
    std::erase_if(items_, [&](const auto& weak) { return weak.expired() || weak.lock() == item; });
    // The caller may still hold the item, so its window is taken off the screen here; layout() no
    // longer reaches it.
    if (item) item->window().orderOut();
    layout();
}

std::vector<std::shared_ptr<StatusItem>> StatusBar::items() const {
    std::vector<std::shared_ptr<StatusItem>> alive;
    for (const auto& weak : items_)
        if (auto item = weak.lock()) alive.push_back(item);
    return alive;
}

void StatusBar::layout() {
    std::erase_if(items_, [](const auto& weak) { return weak.expired(); });
    const auto screens = Screen::screens();
    const Rect primary = screens.empty() ? Rect{} : screens.front().frame;
    // On a 1440 x 900 screen this starts at 1320. A square item then gets {1298, 878, 22, 22}, and
    // a variable one after it {1254, 878, 44, 22}.
    double right = primary.maxX() - kRightInset;
    for (const auto& item : items()) {
        // Hidden items are skipped before `right` moves, so they leave no gap.
        if (!item->isVisible() || screens.empty()) {
            item->window().orderOut();
            continue;
        }
        const double width = item->length() == StatusItem::kSquareLength   ? kThickness
                             : item->length() == StatusItem::kVariableLength ? kVariableWidth
                                                                              : item->length();
        right -= width;
        item->window().setFrame({right, primary.maxY() - kThickness, width, kThickness});
        item->window().orderFrontRegardless();
    }
}

}  // namespace platform::appkit
