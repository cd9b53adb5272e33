/*
 * Plays a movie without a running loop: the position is computed from a base time, the instant it
 * was taken and the rate. setRate and seek take a new base and then let scheduleEnd arm a one-shot
 * timer for the moment the end is due, which leads to reachedEnd and the notification. PlayerLayer
 * asks for the position at each draw and shows the matching frame.
 */
#include "platform/appkit/Player.hpp"

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/ImageDrawing.hpp"

#include <algorithm>
#include <chrono>

namespace platform::appkit {
namespace {

const foundation::Logger& logger() {
    static const foundation::Logger log("platform.appkit", "Player");
    return log;
}

double secondsBetween(runtime::Instant from, runtime::Instant to) { return std::chrono::duration<double>(to - from).count(); }

}  // namespace

// Answers an item even when the movie does not load; the reason goes to the log, and the layer
// draws nothing for an item without a movie.
std::shared_ptr<PlayerItem> PlayerItem::make(const std::filesystem::path& url) {
    auto item = std::shared_ptr<PlayerItem>(new PlayerItem());
    std::string error;
    item->movie_ = Movie::load(url, &error);
    if (!item->movie_) logger().error("%{public}s > cannot play %{public}s: %{public}s", "PlayerItem.make", url.filename().string(), error);
    return item;
}

// The player must be owned by a shared_ptr, because scheduleEnd and reachedEnd take weak and
// shared references to it from itself.
std::shared_ptr<Player> Player::make(std::shared_ptr<PlayerItem> item) {
    return std::shared_ptr<Player>(new Player(std::move(item)));
}

Player::~Player() {
    if (endTimer_) endTimer_->invalidate();
}

double Player::currentTime() const {
    const double duration = item_ ? item_->duration() : 0;
    // From a base of 4 s at rate 2, 3 s on the clock read as 10 s. The clamp holds the result at
    // the end when the rate stays on past it, and at 0 when a negative rate runs past the start.
    const double t = baseTime_ + (rate_ != 0 ? secondsBetween(baseInstant_, runtime::now()) * rate_ : 0);
    return std::clamp(t, 0.0, duration);
}

void Player::setRate(double rate) {
    // Fixes the position under the old rate first; otherwise the time already played would be
    // counted again at the new rate.
    restart(currentTime());
    rate_ = rate;
    scheduleEnd();
}

void Player::seek(double seconds) {
    restart(std::clamp(seconds, 0.0, item_ ? item_->duration() : 0.0));
    scheduleEnd();
}

void Player::restart(double seconds) {
    baseTime_ = seconds;
    baseInstant_ = runtime::now();
}

// Expects baseTime_ to be the position right now, so restart has to come first. With 10 s of
// movie, a base of 4 s and rate 2, the timer is set for 3 s. A paused or backward player gets no
// timer.
void Player::scheduleEnd() {
    if (endTimer_) endTimer_->invalidate();
    endTimer_.reset();
    if (rate_ <= 0 || !item_ || item_->status() != PlayerItem::Status::readyToPlay) return;
    const double remaining = (item_->duration() - baseTime_) / rate_;
    if (remaining <= 0) return;  // already at the end: the notification came when it got there
    // The timer holds no ownership, so a waiting end does not keep the player alive.
    std::weak_ptr<Player> weak = weak_from_this();
    endTimer_ = runtime::Timer::scheduled(
        std::chrono::duration_cast<runtime::Duration>(std::chrono::duration<double>(remaining)), false,
        [weak](runtime::Timer&) {
            if (auto player = weak.lock()) player->reachedEnd();
        });
}

void Player::reachedEnd() {
    endTimer_.reset();
    // Sets the base to the exact end, whatever moment the timer fired at. The item is there, since
    // scheduleEnd arms the timer only with one.
    restart(item_->duration());
    if (actionAtItemEnd == PlayerActionAtItemEnd::pause) rate_ = 0;
    // `none` keeps the rate and stays at the end; `advance` has no next item here.
    if (actionAtItemEnd == PlayerActionAtItemEnd::advance) rate_ = 0;
    // An observer may let go of the player while the notification is being posted. Posting comes
    // last, so an observer that seeks to 0 and sets a rate does not have its changes overwritten.
    auto keepAlive = shared_from_this();
    foundation::NotificationCenter::defaultCenter().post(kPlayerItemDidPlayToEndTimeNotification, item_.get());
}

ui::Rect PlayerLayer::videoRect(ui::Rect bounds) const {
    const auto* item = player ? player->currentItem().get() : nullptr;
    if (!item || !item->movie() || videoGravity == VideoGravity::resize) return bounds;
    const ui::Size video = item->movie()->size;
    const double sx = bounds.width / video.width, sy = bounds.height / video.height;
    // A 32 by 32 video in bounds of 200 by 100 has the factors 6.25 and 3.125. Fitting takes the
    // smaller and gives 100 by 100 with 50 free on either side; filling takes the larger and gives
    // 200 by 200, reaching 50 beyond the bounds above and below.
    const double scale = videoGravity == VideoGravity::resizeAspectFill ? std::max(sx, sy) : std::min(sx, sy);
    const double w = video.width * scale, h = video.height * scale;
    return {bounds.x + (bounds.width - w) / 2, bounds.y + (bounds.height - h) / 2, w, h};
}

void PlayerLayer::draw(ui::DrawingContext& context, ui::Rect bounds) const {
    const auto* item = player ? player->currentItem().get() : nullptr;
    if (!item || !item->movie() || bounds.isEmpty()) return;
    const auto& movie = *item->movie();
    ui::ImageAsset frame;
    frame.size = movie.size;
    frame.pngFile = movie.frames[movie.frameIndex(player->currentTime())].string();
    ui::Path clip;
    clip.addRect(bounds);
    // Cuts off what an aspect-fill rectangle reaches beyond the bounds.
    context.addClip(clip);
    context.drawImage(frame, videoRect(bounds), opacity);
}

}  // namespace platform::appkit
