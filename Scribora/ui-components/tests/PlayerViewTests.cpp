/*
 * Plays a generated four-colour clip on the test loop's clock and reads which frame is shown, when
 * the end notification arrives and what remains once a view is gone. The fixture writes the clip
 * into the main bundle's resources before a view looks it up by name, and records the time of each
 * end notification. Playback moves on with loop.advance(), so frames and times can be compared
 * exactly.
 */
#include "Scribora/ui-components/PlayerUIView.hpp"
#include "Scribora/ui-components/PlayerView.hpp"
#include "Scribora/ui-components/tests/ComponentsTest.hpp"
#include "platform/foundation/Bundle.hpp"
#include "testing/TestMovie.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
namespace appkit = platform::appkit;
namespace foundation = platform::foundation;
using namespace std::chrono_literals;
using Pixel = ui::Bitmap::Pixel;

// Four distinct colours, one per movie frame, so a single pixel tells which frame is showing.
constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

class PlayerViewTest : public ComponentsTest {
protected:
    PlayerViewTest() {
        // A one-second movie of four frames, four times as wide as it is high.
        test_support::writeTestMovie(foundation::Bundle::main().resourcePath() / "test_clip.mov", 4, 40, 10,
                                     {kRed, kGreen, kBlue, kYellow});
        // The null object accepts notifications from whichever item sends them; no item exists yet
        // when this is registered.
        ends = foundation::NotificationCenter::defaultCenter().addObserver(
            appkit::kPlayerItemDidPlayToEndTimeNotification, nullptr,
            [this](const foundation::Notification&) { endTimes.push_back(std::chrono::duration<double>(loop.now().time_since_epoch()).count()); });
    }
    std::vector<double> endTimes;
    // Declared after endTimes and so destroyed before the vector that its callback appends to.
    foundation::ObserverToken ends;
};

TEST_F(PlayerViewTest, LoopsTheVideoOnTheClockFillingItsSquareFrame) {
    ui::ViewHost host([] { return PlayerView{"test_clip", "mov"}.body().frame(20, 20); }, {20, 20});
    std::vector<Pixel> shown;
    // Thirteen quarter seconds cover three full loops of four frames and the first frame of a
    // fourth, which shows that the clip starts again each time.
    for (int quarter = 0; quarter < 13; ++quarter) {
        auto bitmap = host.render();
        // The 40 by 10 movie fills the 20 by 20 frame by doubling to 80 by 20, so only its middle
        // columns, 15 to 25, are visible.
        shown.push_back(bitmap.at(1, 10));  // the left edge: the crop leaves none of the frame's black sides
        EXPECT_EQ(bitmap.at(1, 10), bitmap.at(18, 10));
        if (quarter == 1) host.writePNG(::testing::TempDir() + "player-aspect-fill.png", 4);
        loop.advance(250ms);
    }
    EXPECT_THAT(shown, ::testing::ElementsAre(kRed, kGreen, kBlue, kYellow, kRed, kGreen, kBlue, kYellow, kRed, kGreen,
                                              kBlue, kYellow, kRed));
    EXPECT_THAT(endTimes, ::testing::ElementsAre(1.0, 2.0, 3.0)) << "each loop ends after the movie's duration";
}

TEST_F(PlayerViewTest, AMissingResourceShowsAnEmptyAreaAndSchedulesNothing) {
    ui::ViewHost host([] { return PlayerView{"no_such_clip", "mov"}.body().frame(20, 20); }, {20, 20});
    EXPECT_EQ(host.render().at(10, 10).a, 0);
    EXPECT_EQ(loop.pendingTimers(), 0u);
    auto view = std::make_shared<PlayerUIView>(std::nullopt, std::nullopt, ui::Rect{0, 0, 10, 10});
    EXPECT_FALSE(view->playerLayer->player);
    EXPECT_FALSE(view->wantsLayer);
}

TEST_F(PlayerViewTest, AViewThatIsGoneReceivesNoEndOfItem) {
    auto view = std::make_shared<PlayerUIView>("test_clip", "mov", ui::Rect{0, 0, 20, 20});
    EXPECT_EQ(&view->layer(), view->playerLayer.get());
    EXPECT_EQ(view->playerLayer->videoGravity, appkit::VideoGravity::resizeAspectFill);
    // Keeps the player alive beyond its view, so its position can still be read.
    auto player = view->playerLayer->player;
    view.reset();
    // Runs past the end at 1 s; a seek back to the start at that moment would leave the player at
    // 0.5 instead of 1.0.
    loop.advance(1500ms);
    EXPECT_THAT(endTimes, ::testing::ElementsAre(1.0));
    EXPECT_DOUBLE_EQ(player->currentTime(), 1.0) << "nobody sought it back to the start";

    // A notification whose object is not the view's item is ignored.
    auto other = std::make_shared<PlayerUIView>("test_clip", "mov", ui::Rect{0, 0, 20, 20});
    loop.advance(500ms);
    // Calls the handler directly with a foreign object; had it been accepted, the position would
    // have gone from 0.5 back to 0.
    other->playerItemDidReachEnd(foundation::Notification{appkit::kPlayerItemDidPlayToEndTimeNotification, player.get(), {}});
    EXPECT_DOUBLE_EQ(other->playerLayer->player->currentTime(), 0.5);
}

TEST_F(PlayerViewTest, TheApplicationsVideosAreMoviesItCanPlay) {
    for (auto [name, extension] : {std::pair{"mail_reply_icon_dark", "mov"}, {"mail_reply_icon_light", "mov"},
                                   {"onboarding_step_1", "mp4"}, {"onboarding_step_1_ventura", "mp4"}}) {
        SCOPED_TRACE(name);
        PlayerUIView view(name, extension, {0, 0, 16, 16});
        ASSERT_TRUE(view.playerLayer->player);
        EXPECT_EQ(view.playerLayer->player->currentItem()->status(), appkit::PlayerItem::Status::readyToPlay);
        EXPECT_GT(view.playerLayer->player->currentItem()->duration(), 0);
    }
}

}  // namespace
}  // namespace Scribora::testing
