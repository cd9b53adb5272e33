/*
 * Renders the hint bubble in a test view host and checks its size, its outline and what taps on it
 * do. The fixture wraps a hint and the shared accessibility monitor in a host. The tests then look
 * elements up by accessibility identifier, measure or tap them, and compare the result with the
 * fixture's recording tracker and local counters.
 */
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarHintView.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::HasSubstr;

class MenuBarHintViewTest : public MenuBarTest {
protected:
    // The builder captures the hint by reference, so the hint must outlive the returned host. The
    // tests declare the hint before the view for that reason.
    ui::ViewHost host(MenuBarHint& hint) {
        return ui::ViewHost([&hint] { return ui::View(MenuBarHintView{hint, AXMonitor::shared()}); });
    }
};

TEST_F(MenuBarHintViewTest, TheBubbleIsAlways280WideWithA36PointIconAndTextBlock) {
    struct Row {
        const char* name;
        std::optional<platform::appkit::Image> icon;
        std::string title;
        const char* image;
    };
    // Order matters: the 17-character title rows set oneLineHeight before the last row, whose
    // title has 58 characters, is compared with it.
    const Row rows[] = {
        {"an application's icon", platform::appkit::Image::named("Pages"), "Checking in Pages", "Pages"},
        {"no icon: the product's logo", std::nullopt, "Checking in Pages", "Scribora"},
        {"no title", std::nullopt, "", "Scribora"},
        {"a long title", std::nullopt, "Checking in a very long application name that surely wraps", "Scribora"},
    };
    double oneLineHeight = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MenuBarHint hint(row.icon, row.title, "");
        auto view = host(hint);
        const auto size = view.sizeToFit();
        EXPECT_EQ(size.width, MenuBarHintView::kWidth);
        const auto icon = view.find("MenuBarHintIcon");
        // The icon is dereferenced on the next line, so a missing one has to stop the test here.
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->frame.width, 36);
        EXPECT_EQ(view.find("MenuBarHintBubble")->frame.width, MenuBarHintView::kWidth);
        ui::Query anImage;
        anImage.kind = ui::ViewKind::image;
        const auto images = view.findAll(anImage);
        EXPECT_TRUE(std::any_of(images.begin(), images.end(), [&](const ui::Element& e) { return e.imageName == row.image; }));
        // Bubble: 6 points of margin around at least 36 points of text.
        EXPECT_GE(view.find("MenuBarHintBubble")->frame.height, 36 + 12);
        if (row.title == "Checking in Pages") oneLineHeight = size.height;
        if (row.title.size() > 40) {
            EXPECT_GT(size.height, oneLineHeight);
        }
    }
}

TEST_F(MenuBarHintViewTest, TheOutlineIsStrongerInDarkAppearance) {
    MenuBarHint hint(std::nullopt, "Checking in Pages", "Turn it on here.");
    for (const auto& [scheme, stroke] : std::vector<std::pair<ui::ColorScheme, std::string>>{
             {ui::ColorScheme::light, "stroke(system(primary)*0.2, 0.5)"},
             {ui::ColorScheme::dark, "stroke(system(primary)*0.3, 1)"}}) {
        // A new host for each scheme keeps the light outline out of the dark dump.
        auto view = host(hint);
        view.setColorScheme(scheme);
        EXPECT_THAT(view.dump(), HasSubstr(stroke));
    }
}

TEST_F(MenuBarHintViewTest, WithoutActionsTapsDoNothingAndSendNothing) {
    MenuBarHint hint(std::nullopt, "Checking in Pages", "Turn it on here.", "pages_is_here");
    auto view = host(hint);
    view.sizeToFit();
    view.find("MenuBarHintContent")->tap();
    view.find("MenuBarHintClose")->tap();
    EXPECT_TRUE(tracker->events().empty());

    int clicks = 0, closes = 0;
    // The actions are set after the view was laid out and tapped, so the same host must pick them
    // up from the hint without being rebuilt by the test.
    hint.clickAction = [&clicks] { ++clicks; };
    hint.closeAction = [&closes] { ++closes; };
    view.find("MenuBarHintContent")->tap();
    view.find("MenuBarHintIcon")->tap();
    view.find("MenuBarHintClose")->tap();
    // The icon lies within the clickable content: one tap on the content and one on the icon make
    // two clicks, while the close button adds to closes alone.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(eventsNamed("clicked_hint").size(), 2u);
    EXPECT_EQ(eventsNamed("closed_hint").size(), 1u);
}

}  // namespace
}  // namespace Scribora::testing
