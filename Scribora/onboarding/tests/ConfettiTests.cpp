// The confetti burst: a click-through window per screen with two emitters,
// all closed together five seconds after the first burst.

#include "Scribora/onboarding/ConfettiController.hpp"
#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/onboarding/tests/OnboardingTest.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/EmitterLayer.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ui/Host.hpp"
#include "testing/TestScreens.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace appkit = platform::appkit;

class ConfettiTest : public OnboardingTest {
protected:
    // Two screens side by side, different in size and origin, so a frame tells which screen a
    // window was made for.
    ConfettiTest() {
        appkit::Screen::setScreens({test_support::makeScreen({0, 0, 1440, 900}, 1),
                                    test_support::makeScreen({1440, 0, 1920, 1080}, 2)});
    }
    // The registration outlives a test, and one test below turns it off. The destructor also runs
    // after a failed assertion, so the class is back for the next test.
    ~ConfettiTest() override { appkit::EmitterBehaviorClass::setRegisteredForTesting("CAEmitterBehavior", true); }

    static ConfettiController& confetti() { return ConfettiController::shared(); }
    // Looks one level deep: the layers directly under each subview of the content view. The cast
    // drops layers of other kinds. The order found is the sublayer order, which the tests use to
    // tell the first emitter from the second.
    static std::vector<std::shared_ptr<appkit::EmitterLayer>> emitters(appkit::Window& window) {
        std::vector<std::shared_ptr<appkit::EmitterLayer>> found;
        for (const auto& host : window.contentView()->subviews()) {
            for (const auto& layer : host->layer().sublayers()) {
                if (auto emitter = std::dynamic_pointer_cast<appkit::EmitterLayer>(layer)) found.push_back(emitter);
            }
        }
        return found;
    }
};

TEST_F(ConfettiTest, EachScreenGetsAClickThroughWindowWithTwoEmittersOfSixCells) {
    confetti().showConfetti();
    const auto windows = confetti().confettiWindows;
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->frame(), (platform::ui::Rect{0, 0, 1440, 900}));
    EXPECT_EQ(windows[1]->frame(), (platform::ui::Rect{1440, 0, 1920, 1080}));
    for (const auto& window : windows) {
        EXPECT_EQ(window->level().rawValue, 1000);
        EXPECT_TRUE(window->ignoresMouseEvents);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->title, "Confetti Overlay");
        const auto layers = emitters(*window);
        ASSERT_EQ(layers.size(), 2u);
        for (const auto& emitter : layers) {
            ASSERT_EQ(emitter->emitterCells.size(), 6u);
            // The layer's rate multiplies that of its cells, so at 0 the 100 below emits nothing
            // until the birth-rate animation raises it.
            EXPECT_EQ(emitter->birthRate, 0);
            EXPECT_EQ(emitter->emitterCells[0].birthRate, 100);
            EXPECT_TRUE(emitter->emitterCells[0].contents);
            ASSERT_EQ(emitter->emitterBehaviors.size(), 3u);
            EXPECT_EQ(emitter->emitterBehaviors[2]->type(), "attractor");
            // Stiffness, birth rate, and one fall per cell.
            EXPECT_EQ(emitter->animationKeys().size(), 8u);
            // The key path reaches a cell through its name, so the name has to match the one the
            // animation was added under. The count above is 1 + 1 + 6 = 8.
            const auto* fall =
                emitter->animation("emitterCells." + emitter->emitterCells[5].name + ".yAcceleration");
            ASSERT_TRUE(fall);
            EXPECT_THAT(fall->values, ::testing::ElementsAre(0, -100, -2000, -4000));
        }
        // The second emitter is the fainter, slower and smaller one. These values tell it from the
        // first.
        EXPECT_EQ(layers[1]->opacity, 0.5);
        EXPECT_EQ(layers[1]->speed, 0.95);
        EXPECT_EQ(layers[1]->emitterCells[0].scale, 0.5);
        EXPECT_EQ(layers[0]->emitterPosition.x, window->frame().width / 2);
    }
}

TEST_F(ConfettiTest, ClicksReachTheWindowBelow) {
    appkit::Window below({100, 100, 400, 300}, appkit::WindowStyleMask::titled);
    below.orderFront();
    confetti().showConfetti();
    // The point lies inside both the overlay of the first screen and the window below, so the
    // overlay has to be passed over for this to hold.
    EXPECT_EQ(appkit::Application::shared().windowAt({200, 200}), &below);
}

TEST_F(ConfettiTest, ASecondBurstClosesWithTheFirst) {
    confetti().showConfetti();
    advance(2);
    confetti().showConfetti();
    // A copy of the list: it keeps the four windows alive for the checks after the controller has
    // emptied its own.
    const auto windows = confetti().confettiWindows;
    ASSERT_EQ(windows.size(), 4u);
    // 2 + 2.9 = 4.9 seconds after the first burst, everything is still up. At 5.0 all four windows
    // go, although the second burst is then 3 seconds old.
    advance(2.9);
    for (const auto& window : windows) EXPECT_TRUE(window->isVisible());
    advance(0.1);
    for (const auto& window : windows) EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(confetti().confettiWindows.empty());
    // This reaches 7 seconds, when five seconds from the second burst would be over. Nothing is
    // left to close by then.
    advance(2);
    EXPECT_TRUE(confetti().confettiWindows.empty());
}

TEST_F(ConfettiTest, WithoutTheBehaviourClassTheBurstRunsWithoutBehaviours) {
    appkit::EmitterBehaviorClass::setRegisteredForTesting("CAEmitterBehavior", false);
    confetti().showConfetti();
    ASSERT_FALSE(confetti().confettiWindows.empty());
    const auto layers = emitters(*confetti().confettiWindows[0]);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_TRUE(layers[0]->emitterBehaviors.empty());
    // The animations are added whether or not there are behaviours for them to act on, so the
    // count stays at 8.
    EXPECT_EQ(layers[0]->animationKeys().size(), 8u);
    advance(5);
}

TEST_F(ConfettiTest, TheOpenAppStepThrowsConfettiUnlessTesting) {
    for (const char* value : {"true", "false"}) {
        SCOPED_TRACE(value);
        using platform::foundation::ProcessEnvironment;
        // The override lasts for one pass of the loop, so the second value does not meet the
        // first.
        const ProcessEnvironment::Override environment(
            ProcessEnvironment::Facts{.environment = ProcessEnvironment::Variables{{"isTesting", value}}});
        platform::ui::ViewHost host([] { return platform::ui::View(Step4OpenAppView{[] {}}); }, {480, 300});
        host.update();

        loop.runUntilIdle();
        // One line for both passes: no windows with "true", some with "false". The five seconds
        // after it let the burst of the second pass close.
        EXPECT_EQ(confetti().confettiWindows.empty(), std::string(value) == "true");
        advance(5);
    }
}

}  // namespace
}  // namespace Scribora::testing
