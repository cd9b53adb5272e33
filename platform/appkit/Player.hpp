#pragma once

// The video player that stands in for the platform's media framework. A
// player plays one item, a movie of our own format (Movie.hpp), on the
// runtime clock: its current time moves with the clock at its rate, so tests
// step through a video with the virtual clock. When the item reaches its end
// the default notification centre gets "AVPlayerItemDidPlayToEndTimeNotification"
// with the item as its object. There is no sound.

#include "platform/appkit/Layer.hpp"
#include "platform/appkit/Movie.hpp"
#include "platform/runtime/Timer.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace platform::ui {
class DrawingContext;
}

namespace platform::appkit {

inline constexpr const char* kPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";

class PlayerItem {
public:
    enum class Status { readyToPlay, failed };

    // An item for the movie at `url`; a folder that does not read as a movie
    // gives a failed item, with one log line.
    static std::shared_ptr<PlayerItem> make(const std::filesystem::path& url);

    Status status() const { return movie_ ? Status::readyToPlay : Status::failed; }
    const std::optional<Movie>& movie() const { return movie_; }
    double duration() const { return movie_ ? movie_->duration() : 0; }

private:
    std::optional<Movie> movie_;
};

// What the player does when its item ends (raw values as the platform numbers them).
enum class PlayerActionAtItemEnd { advance = 0, pause = 1, none = 2 };

class Player : public std::enable_shared_from_this<Player> {
public:
    static std::shared_ptr<Player> make(std::shared_ptr<PlayerItem> item);
    ~Player();

    const std::shared_ptr<PlayerItem>& currentItem() const { return item_; }
    PlayerActionAtItemEnd actionAtItemEnd = PlayerActionAtItemEnd::advance;

    void play() { setRate(1); }
    void pause() { setRate(0); }
    double rate() const { return rate_; }
    void setRate(double rate);
    // Seconds into the item, within 0 and its duration.
    double currentTime() const;
    void seek(double seconds);

private:
    explicit Player(std::shared_ptr<PlayerItem> item) : item_(std::move(item)) {}
    void restart(double seconds);
    void scheduleEnd();
    void reachedEnd();

    std::shared_ptr<PlayerItem> item_;
    double rate_ = 0;
    double baseTime_ = 0;  // the current time at baseInstant_
    runtime::Instant baseInstant_{};
    std::shared_ptr<runtime::Timer> endTimer_;
};

enum class VideoGravity { resizeAspect, resizeAspectFill, resize };

// A layer that shows its player's current frame.
class PlayerLayer : public Layer {
public:
    std::shared_ptr<Player> player;
    VideoGravity videoGravity = VideoGravity::resizeAspect;

    // Where the video's frames go in `bounds` for the layer's gravity.
    ui::Rect videoRect(ui::Rect bounds) const;
    // The current frame into `bounds` of a render, cut to them; nothing
    // without a playable item.
    void draw(ui::DrawingContext& context, ui::Rect bounds) const;
};

}  // namespace platform::appkit
