#pragma once

// The application's item in the system status bar: a square button whose
// picture tells the state of checking in the focused field, three badge dots
// in its corner, and the popover with the menu-bar cards. One shared
// instance, kept until the process ends. Main thread only.

#include "Scribora/checking/CheckerStatus.hpp"
#include "Scribora/menu-bar/CheckingPauseState.hpp"
#include "platform/appkit/Image.hpp"
#include "platform/appkit/Popover.hpp"
#include "platform/appkit/StatusItem.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Scribora {

class MenuBarPopopverView;

class MenuBarExtraController : public platform::reactive::ObservableObject, public platform::appkit::PopoverDelegate {
public:
    // Decides the badge dot; reported when the popover opens.
    enum class NotificationState { pendingUpdate, incompleteSetup, hasPremiumProposals, error, defaultState };
    static std::string analyticsString(NotificationState state);

    struct Icons {
        platform::appkit::Image logo, logoFilled, pause, check, error, background, loading;
        // Each asset by name; a missing one is logged and drawn as an empty
        // 16 x 16 image. All are templates, tinted by the menu bar.
        static Icons load();
    };

    static MenuBarExtraController& shared();
    // The creation steps; tests make their own instances.
    MenuBarExtraController();
    ~MenuBarExtraController() override;
    MenuBarExtraController(const MenuBarExtraController&) = delete;
    MenuBarExtraController& operator=(const MenuBarExtraController&) = delete;

    // Builds the popover's content; until then toggling only logs.
    void setupPopover();
    void buttonPressed();
    void togglePopover();
    void showPopover();
    void closePopover();
    // What a floating panel's owner does on a mouse-down in its panel: the
    // open popover closes, its alignment cancelled.
    void closePopoverIfShown() {
        if (popover.isShown()) closePopover();
    }
    void popoverDidClose(platform::appkit::Popover& popover) override;

    NotificationState notificationState() const;
    void updateBadges();
    void updateIcon(const CheckerStatus& status, const CheckerStatus& previousStatus,
                    const CheckingPauseState& pauseState);
    void updateAccessibility(const CheckerStatus& status);
    void showCountBadge(const ProposalCounts& counts);
    // "errorCount-1" to "errorCount-99": the count images the catalogue ships.
    static std::string countImageName(int count);
    // Keeps the open popover under the item and inside the item's screen.
    void alignPopover();
    // The status button's frame on screen (bottom-up), from the button or the
    // application's accessibility tree; none when neither knows it.
    std::optional<platform::ui::Rect> statusItemScreenFrame() const;

    // The popover root shows its rating prompt while this is true.
    platform::reactive::Published<bool> showRatingPrompt{*this, false};

    platform::appkit::StatusItem& statusItem() { return *statusItem_; }
    platform::appkit::ImageView& backgroundImageView() { return *backgroundImageView_; }
    platform::appkit::ImageView& iconImageView() { return *iconImageView_; }
    platform::appkit::ImageView& loadingImageView() { return *loadingImageView_; }
    platform::appkit::View& premiumBadge() { return *premiumBadge_; }
    platform::appkit::View& updateBadge() { return *updateBadge_; }
    platform::appkit::View& warningBadge() { return *warningBadge_; }
    const Icons& icons() const { return icons_; }

    platform::appkit::Popover popover;
    std::optional<platform::runtime::Task<void>> popoverAlignmentTask;

private:
    void subscribe();
    void showPausedIcon();
    void startAlignmentTask();

    platform::foundation::Logger log_;
    platform::reactive::CancellableSet subscriptions_;
    Icons icons_;
    std::shared_ptr<platform::appkit::StatusItem> statusItem_;
    std::shared_ptr<platform::appkit::ImageView> backgroundImageView_;
    std::shared_ptr<platform::appkit::ImageView> iconImageView_;
    std::shared_ptr<platform::appkit::ImageView> loadingImageView_;
    std::shared_ptr<platform::appkit::View> premiumBadge_;
    std::shared_ptr<platform::appkit::View> updateBadge_;
    std::shared_ptr<platform::appkit::View> warningBadge_;
    std::shared_ptr<MenuBarPopopverView> popoverRoot_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Scribora
