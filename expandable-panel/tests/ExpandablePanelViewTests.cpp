#include "expandable-panel/ExpandablePanelView.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ExpandablePanel {
namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;

// A 40-point collapsed circle and a 60-point expanded part, 40 high.
ui::View panelIn(std::optional<ui::Binding<bool>> external, ExpandTowards towards) {
    return ExpandablePanelView(external, towards, ui::Animation::easeInOut(0.25),
                               [] { return ui::View(ui::Color::red()).frame(40, 40).accessibilityIdentifier("collapsed"); },
                               [] { return ui::View(ui::Color::blue()).frame(60, 40).accessibilityIdentifier("expanded"); });
}

class ExpandablePanelViewTest : public ::testing::Test {
protected:
    platform::runtime::TestLoop loop;
};

bool showsExpanded(ui::ViewHost& host) { return host.find("expanded").has_value(); }

TEST_F(ExpandablePanelViewTest, ThePointerInsideTheCapsuleExpandsItAndLeavingCollapsesItWithItsAnimation) {
    ui::ViewHost host([] { return panelIn(std::nullopt, ExpandTowards::leading); }, {300, 40});
    host.mouseMoved({100, 20});
    EXPECT_FALSE(showsExpanded(host)) << "the transparent area beside the capsule does nothing";
    host.mouseMoved({261, 1});
    EXPECT_FALSE(showsExpanded(host)) << "the corner of the frame lies outside the capsule";

    host.mouseMoved({280, 20});
    ASSERT_TRUE(showsExpanded(host));
    EXPECT_THAT(host.runningAnimations(), ::testing::Contains(ui::Animation::easeInOut(0.25)));
    auto transitions = host.runningTransitions();
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_TRUE(transitions[0].isInsertion);
    EXPECT_EQ(transitions[0].transition.description(), "move(trailing)+opacity");

    loop.advance(300ms);
    host.mouseMoved({210, 20});
    EXPECT_TRUE(showsExpanded(host)) << "the expanded part is inside the capsule";
    host.mouseMoved({100, 20});
    EXPECT_FALSE(showsExpanded(host));
    transitions = host.runningTransitions();
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_FALSE(transitions[0].isInsertion);
    EXPECT_EQ(transitions[0].animation, ui::Animation::easeInOut(0.25));
}

TEST_F(ExpandablePanelViewTest, ABoundExpansionOverridesHover) {
    bool expanded = false;
    ui::Binding<bool> binding([&] { return expanded; }, [&](bool v) { expanded = v; });
    ui::ViewHost host([&] { return panelIn(binding, ExpandTowards::trailing); }, {300, 40});
    host.mouseMoved({20, 20});
    EXPECT_FALSE(showsExpanded(host)) << "hovering changes nothing";
    EXPECT_FALSE(expanded);

    expanded = true;
    host.invalidate();
    EXPECT_TRUE(showsExpanded(host));
    host.mouseExited();
    EXPECT_TRUE(showsExpanded(host));
    EXPECT_TRUE(host.runningTransitions().empty()) << "a change made outside an animation is not animated";

    ui::withAnimation(ui::Animation::linear(0.1), [&] {
        expanded = false;
        host.invalidate();
    });
    EXPECT_FALSE(showsExpanded(host));
    EXPECT_EQ(host.runningTransitions().size(), 1u);
}

TEST_F(ExpandablePanelViewTest, TheExpandedPartStandsOnItsSideAndTheOtherEndStaysInPlace) {
    struct Case {
        ExpandTowards towards;
        bool expanded;
        ui::Rect collapsed;
        std::optional<ui::Rect> expandedFrame;
    };
    const Case cases[] = {
        {ExpandTowards::leading, false, {260, 0, 40, 40}, std::nullopt},
        {ExpandTowards::leading, true, {260, 0, 40, 40}, ui::Rect{200, 0, 60, 40}},
        {ExpandTowards::trailing, false, {0, 0, 40, 40}, std::nullopt},
        {ExpandTowards::trailing, true, {0, 0, 40, 40}, ui::Rect{40, 0, 60, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.towards) * 2 + int(c.expanded));
        ui::ViewHost host([&] { return panelIn(ui::Binding<bool>::constant(c.expanded), c.towards); }, {300, 40});
        EXPECT_EQ(host.find("collapsed")->frame, c.collapsed);
        auto expanded = host.find("expanded");
        ASSERT_EQ(expanded.has_value(), c.expandedFrame.has_value());
        if (expanded) {
            EXPECT_EQ(expanded->frame, *c.expandedFrame);
        }
    }
}

TEST_F(ExpandablePanelViewTest, WithoutAContainerStyleItShowsTheRegularMaterialAndTheDefaultShadow) {
    ui::EnvironmentValues plain;
    const auto& style = plain.get(expandablePanelStyleKey());
    ASSERT_NE(style.background.color(), nullptr);
    EXPECT_EQ(*style.background.color(), ui::Color::material(ui::Material::regular));
    EXPECT_EQ(style.shadow, (ExpandablePanelStyle::Shadow{ui::Color::black().opacity(0.18), 6, 0, 2}));

    ui::ViewHost host([] { return panelIn(ui::Binding<bool>::constant(false), ExpandTowards::leading).padding(12); }, {300, 64});
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".shadow(#000000FF*0.18, 6, 0,2)"));
    EXPECT_GT(host.render().at(268, 55).a, 0) << "the shadow shows below the capsule";
}

TEST_F(ExpandablePanelViewTest, AContainerStyleWithNoShadowDrawsNoneAndReachesEveryPanelInside) {
    ui::ViewHost host([] {
        return expandablePanelStyle(ui::VStack(ui::HorizontalAlignment::center, 0, {panelIn(std::nullopt, ExpandTowards::leading).padding(12),
                                                panelIn(std::nullopt, ExpandTowards::trailing).padding(12)}),
                                    ui::Color::whiteColor(), ExpandablePanelStyle::Shadow::none());
    }, {300, 128});
    auto bitmap = host.render();
    EXPECT_EQ(bitmap.at(268, 55).a, 0);
    EXPECT_EQ(bitmap.at(32, 119).a, 0);
    EXPECT_THAT(host.dump(), ::testing::Not(::testing::HasSubstr("material")));
}

}  // namespace
}  // namespace ExpandablePanel
