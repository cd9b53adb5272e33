/*
 * Plays a small generated movie on the test loop's clock and checks where clicks land in a tree of
 * views. Tests move the clock by hand, so frames, end notifications and timers come out at exact
 * times without real waiting. The player tests share a fixture that writes the movie to a
 * temporary folder and notes the loop time of each end. The click test uses small view classes
 * that count a click or let it pass through.
 */
#include "platform/appkit/Player.hpp"
#include "platform/appkit/TextView.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/tests/AppKitTest.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TestMovie.hpp"

#include <gmock/gmock.h>

namespace platform::appkit::testing {
namespace {

using namespace std::chrono_literals;
using Pixel = ui::Bitmap::Pixel;

class PlayerTest : public AppKitTest {
protected:
    PlayerTest() {
        // Four frames at 4 per second: a one-second movie.
        test_support::writeTestMovie(folder.path() / "clip.mov", 4, 40, 10,
                                     {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}});
    }
    test_support::TemporaryDirectory folder{"player"};
    std::vector<double> endTimes;
    foundation::ObserverToken observer;

    // Listens to the given item alone and notes the loop's time in seconds. The token is kept in
    // the fixture, so a second call replaces the first observer.
    void countEnds(const PlayerItem* item) {
        observer = foundation::NotificationCenter::defaultCenter().addObserver(
            kPlayerItemDidPlayToEndTimeNotification, item,
            [this](const foundation::Notification&) { endTimes.push_back(std::chrono::duration<double>(loop.now().time_since_epoch()).count()); });
    }
};

TEST_F(PlayerTest, PlaysAtTheMoviesRateAndAnnouncesTheEndAtItsDuration) {
    auto item = PlayerItem::make(folder.path() / "clip.mov");
    ASSERT_EQ(item->status(), PlayerItem::Status::readyToPlay);
    EXPECT_DOUBLE_EQ(item->duration(), 1.0);
    auto player = Player::make(item);
    player->actionAtItemEnd = PlayerActionAtItemEnd::none;
    countEnds(item.get());
    player->play();

    std::vector<std::size_t> frames;
    // Samples at 0, 0.25, 0.5, 0.75 and 1.0 s. At 4 frames per second the last would be frame 4,
    // which does not exist, so frame 3 stays.
    for (int step = 0; step < 5; ++step) {
        frames.push_back(item->movie()->frameIndex(player->currentTime()));
        loop.advance(250ms);
    }
    EXPECT_THAT(frames, ::testing::ElementsAre(0, 1, 2, 3, 3));
    // The loop has reached 1.25 s by now, yet the end was announced once, at 1.0.
    EXPECT_THAT(endTimes, ::testing::ElementsAre(1.0));
    EXPECT_EQ(player->rate(), 1) << "with no action at the end it keeps its rate";
    EXPECT_DOUBLE_EQ(player->currentTime(), 1.0) << "and stays at the end";

    player->seek(0);
    EXPECT_EQ(item->movie()->frameIndex(player->currentTime()), 0u);
    // The rate is still 1 after the seek, so one more second reaches the end without another
    // play().
    loop.advance(1s);
    EXPECT_EQ(endTimes.size(), 2u) << "a seek while playing plays on to the end again";

    player->seek(0.5);
    player->pause();
    // Half a second was left to play, so 2 s would pass the end if pausing had left its timer
    // running.
    loop.advance(2s);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST_F(PlayerTest, AFolderThatIsNoMovieGivesAFailedItemThatPlaysNothing) {
    foundation::LogCapture logs;
    std::filesystem::create_directories(folder.path() / "broken.mov");
    std::ofstream(folder.path() / "broken.mov" / "movie.json") << "{\"framesPerSecond\": 0}";
    for (auto name : {"broken.mov", "missing.mov"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass, so that the single message below belongs to this item.
        logs.clear();
        auto item = PlayerItem::make(folder.path() / name);
        EXPECT_EQ(item->status(), PlayerItem::Status::failed);
        EXPECT_EQ(logs.messages().size(), 1u);
        auto player = Player::make(item);
        player->play();
        EXPECT_EQ(loop.pendingTimers(), 0u);
    }
}

TEST_F(PlayerTest, TheLayersGravityPlacesTheFrames) {
    PlayerLayer layer;
    layer.player = Player::make(PlayerItem::make(folder.path() / "clip.mov"));  // 40 × 10
    const ui::Rect bounds{0, 0, 20, 20};
    struct Case {
        VideoGravity gravity;
        ui::Rect rect;
    };
    // Filling takes the larger scale, max(20/40, 20/10) = 2: 80 by 20, with x = (20 - 80) / 2 =
    // -30. Fitting takes the smaller, 0.5: 20 by 5, with y = (20 - 5) / 2 = 7.5. Plain resizing
    // ignores the aspect.
    for (const auto& c : {Case{VideoGravity::resizeAspectFill, {-30, 0, 80, 20}}, Case{VideoGravity::resizeAspect, {0, 7.5, 20, 5}},
                          Case{VideoGravity::resize, bounds}}) {
        layer.videoGravity = c.gravity;
        EXPECT_EQ(layer.videoRect(bounds), c.rect);
    }
}

// Counts the clicks that reach it.
struct ClickTarget : View {
    using View::View;
    int clicks = 0;
    // Does not pass the event on, so a click on an inner target leaves the count of the target
    // around it alone.
    void mouseDown(const Event&) override { ++clicks; }
};

// Takes no click anywhere.
struct PassThroughTextView : TextView {
    using TextView::TextView;
    View* hitTest(ui::Point) override { return nullptr; }
};

TEST_F(PlayerTest, AClickGoesToTheDeepestViewThatTakesIt) {
    Window window({0, 0, 200, 100}, WindowStyleMask::borderless);
    auto root = std::make_shared<View>(ui::Rect{0, 0, 200, 100});
    auto button = std::make_shared<ClickTarget>(ui::Rect{10, 10, 80, 30});
    // Given in the button's coordinates: in the root it covers 15 to 25 both ways, so (17, 17)
    // hits it and (50, 20) hits the button alone.
    auto inner = std::make_shared<ClickTarget>(ui::Rect{5, 5, 10, 10});
    button->addSubview(inner);
    auto text = std::make_shared<PassThroughTextView>(ui::Rect{0, 0, 100, 50});
    text->string = "label";
    auto selectable = std::make_shared<TextView>(ui::Rect{120, 10, 60, 30});
    root->addSubview(button);
    // Added after the button, so it lies on top and would take the click if its hit test did not
    // refuse.
    root->addSubview(text);
    root->addSubview(selectable);
    window.setContentView(root);
    window.orderFront();

    EXPECT_EQ(root->hitTest({17, 17}), inner.get());
    EXPECT_TRUE(window.click({50, 20}));
    EXPECT_EQ(button->clicks, 1) << "through the text view lying over it";
    EXPECT_FALSE(text->selectedRange);
    window.click({17, 17});
    EXPECT_EQ(inner->clicks, 1);
    EXPECT_EQ(button->clicks, 1);

    selectable->string = "abc";
    window.click({150, 20});
    // The click lands 30 units into the view, past the short text, so an empty selection is set
    // after its third character.
    EXPECT_EQ(selectable->selectedRange, (foundation::TextRange{3, 0}));
    button->setHidden(true);
    // A hidden view takes no click and the text view lets it through, which leaves the root
    // itself.
    EXPECT_EQ(root->hitTest({50, 20}), root.get());
}

}  // namespace
}  // namespace platform::appkit::testing
