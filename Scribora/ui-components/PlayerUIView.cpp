/*
 * Loops a video by seeking back to the start whenever the item reports its end. The constructor
 * looks up the resource, starts the player, gives it to the layer, subscribes to that item's
 * notification and installs the layer. When the lookup fails it stops early, leaving the layer
 * without a player and no observation.
 */
#include "Scribora/ui-components/PlayerUIView.hpp"

#include "platform/foundation/Bundle.hpp"

namespace Scribora {

namespace appkit = platform::appkit;
namespace foundation = platform::foundation;

PlayerUIView::PlayerUIView(std::optional<std::string> fileName, std::optional<std::string> fileExtension,
                           platform::ui::Rect frame)
    : appkit::View(frame),
      playerLayer(std::make_shared<appkit::PlayerLayer>()),
      fileName(std::move(fileName)),
      fileExtension(std::move(fileExtension)) {
    // Without the resource the view stays empty and plays nothing.
    auto url = foundation::Bundle::main().urlForResource(this->fileName.value_or(""), this->fileExtension.value_or(""));
    // The parameters share the members' names and have been moved from, so the body reads the
    // members through this->.
    if (!url || !this->fileName) return;

    auto player = appkit::Player::make(appkit::PlayerItem::make(*url));
    // Keeps the player from pausing at the end, so the seek alone is enough to continue playback
    // without another play().
    player->actionAtItemEnd = appkit::PlayerActionAtItemEnd::none;
    player->play();
    playerLayer->player = player;
    playerLayer->videoGravity = appkit::VideoGravity::resizeAspectFill;

    // The token ends the observation when the view goes, so a notification
    // posted after that reaches nothing.
    endOfItemObservation_ = foundation::NotificationCenter::defaultCenter().addObserver(
        appkit::kPlayerItemDidPlayToEndTimeNotification, player->currentItem().get(),
        [this](const foundation::Notification& notification) { playerItemDidReachEnd(notification); });

    setLayer(playerLayer);
    wantsLayer = true;
}

void PlayerUIView::playerItemDidReachEnd(const foundation::Notification& notification) {
    auto* player = playerLayer->player.get();
    // Acts only on the item now playing; without a player, as after a failed lookup, it does
    // nothing.
    if (!player || notification.object != player->currentItem().get()) return;
    player->seek(0);
}

void PlayerUIView::drawHosted(platform::ui::DrawingContext& context, platform::ui::Rect rect) const {
    if (isHidden()) return;
    playerLayer->draw(context, rect);
}

}  // namespace Scribora
