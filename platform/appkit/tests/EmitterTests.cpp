// The emitter layer's particles on the clock: births at the animated rate,
// lifetime, the fall, waves and the attractor, the layer's speed, and the
// same particles for the same moment; drawn in colour where they are.
#include "platform/appkit/EmitterDrawing.hpp"
#include "platform/appkit/EmitterLayer.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/ImageDrawing.hpp"
#include "platform/ui/Shape.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <cmath>

namespace platform::appkit {
namespace {

runtime::Duration emitterSeconds(double seconds) {
    return std::chrono::duration_cast<runtime::Duration>(std::chrono::duration<double>(seconds));
}

class EmitterTest : public ::testing::Test {
protected:
    // One cell born at 100 a second from 0.1 s, the layer's rate falling
    // from 1 to 0 within the first second, as a burst is made.
    std::shared_ptr<EmitterLayer> burst(double lifetime = 10) {
        auto layer = std::make_shared<EmitterLayer>();
        layer->birthRate = 0;
        layer->emitterPosition = {300, 500};
        layer->emitterSize = {100, 100};
        layer->emitterShape = EmitterShape::sphere;
        layer->frame = {0, 0, 600, 900};
        layer->beginTime = loop.now();
        EmitterCell cell;
        cell.name = "cell";
        cell.beginTime = 0.1;
        cell.birthRate = 100;
        cell.lifetime = lifetime;
        cell.spin = 4;
        cell.spinRange = 8;
        layer->emitterCells = {cell};
        LayerAnimation rate;
        rate.keyPath = "birthRate";
        rate.duration = emitterSeconds(1);
        rate.fromValue = 1;
        rate.toValue = 0;
        layer->addAnimation(rate, rate.keyPath);
        return layer;
    }
    void fallAt(EmitterLayer& layer, double acceleration) {
        LayerAnimation fall;
        fall.keyPath = "emitterCells.cell.yAcceleration";
        fall.duration = emitterSeconds(60);
        fall.keyTimes = {0, 1};
        fall.values = {acceleration, acceleration};
        layer.addAnimation(fall, fall.keyPath);
    }
    runtime::Instant after(double seconds) const { return start + emitterSeconds(seconds); }

    runtime::TestLoop loop;
    const runtime::Instant start = loop.now();
};

TEST_F(EmitterTest, BirthsFollowTheAnimatedRateAndParticlesLiveTheirLifetime) {
    const auto layer = burst(0.5);
    struct Case {
        double seconds;
        double alive;
    };
    // 100 x the integral of (1 - t) from 0.1 s: 40.5 births by 1 s; those of
    // the last half second live.
    for (const auto& c : {Case{0.05, 0}, Case{0.5, 28}, Case{1.0, 12.5}, Case{1.6, 0}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(static_cast<double>(layer->particles(after(c.seconds)).size()), c.alive, 1);
    }
    const auto everyone = burst()->particles(after(2));
    EXPECT_NEAR(static_cast<double>(everyone.size()), 40.5, 1);
    // Born on the emitter's disc, each turning at its own spin.
    for (const auto& particle : burst()->particles(after(0.2))) {
        EXPECT_LE(std::hypot(particle.position.x - 300, particle.position.y - 500), 50 + 1e-9);
    }
}

TEST_F(EmitterTest, TheSameMomentGivesTheSameParticlesAndTheLayersSpeedStretchesTime) {
    const auto layer = burst();
    fallAt(*layer, -200);
    const auto first = layer->particles(after(1.5));
    const auto again = layer->particles(after(1.5));
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t index = 0; index < first.size(); ++index) {
        EXPECT_EQ(first[index].position, again[index].position);
        EXPECT_EQ(first[index].angle, again[index].angle);
    }
    const auto slow = burst();
    fallAt(*slow, -200);
    slow->speed = 0.5;
    const auto halfway = slow->particles(after(3));
    ASSERT_EQ(halfway.size(), first.size());
    EXPECT_NEAR(halfway.back().position.y, first.back().position.y, 1e-6);
}

TEST_F(EmitterTest, ParticlesFallSwayAndAreHeldByTheAttractor) {
    // The oldest particle after 1.6 s: born at 0.1 s, 1.5 s of forces.
    const auto oldest = [this](const std::function<void(EmitterLayer&)>& shape) {
        auto layer = burst();
        shape(*layer);
        return layer->particles(after(1.6)).front();
    };
    const auto still = oldest([](EmitterLayer&) {});
    const auto fallen = oldest([this](EmitterLayer& layer) { fallAt(layer, -100); });
    // Half of a times t squared, within a step of the simulation.
    EXPECT_NEAR(still.position.y - fallen.position.y, 0.5 * 100 * 1.5 * 1.5, 3);
    EXPECT_NEAR(still.position.x, fallen.position.x, 1e-9);

    const auto swayed = oldest([](EmitterLayer& layer) {
        auto wave = std::make_shared<EmitterBehavior>("wave");
        wave->setValue("force", std::vector<double>{100, 0, 0});
        wave->setValue("frequency", 0.5);
        layer.emitterBehaviors = {wave};
    });
    EXPECT_GT(std::abs(swayed.position.x - still.position.x), 10);

    const auto held = oldest([this](EmitterLayer& layer) {
        fallAt(layer, -100);
        auto attractor = std::make_shared<EmitterBehavior>("attractor");
        attractor->setValue("name", std::string("attractor"));
        attractor->setValue("radius", 300.0);
        attractor->setValue("stiffness", 80.0);
        attractor->setValue("position", std::vector<double>{300, 520});
        layer.emitterBehaviors = {attractor};
    });
    EXPECT_LT(std::hypot(held.position.x - 300, held.position.y - 520), 100);
    EXPECT_LT(std::abs(held.position.y - still.position.y), std::abs(fallen.position.y - still.position.y));
}

TEST_F(EmitterTest, RemovedAnimationsStopPlayingAndParticlesAreDrawnInColour) {
    const auto layer = burst();
    loop.advance(emitterSeconds(0.3));
    layer->removeAllAnimations();
    // The layer's own rate, 0, from 0.3 s on: only the births before.
    EXPECT_NEAR(static_cast<double>(layer->particles(after(2)).size()), 100 * (0.2 - (0.09 - 0.01) / 2), 1);

    ui::ImageAsset red;
    red.drawingHandler = [](ui::DrawingContext& context, ui::Rect bounds) {
        ui::Path square;
        square.addRect(bounds);
        context.fill(square, ui::Color(ui::RGBA{1, 0, 0, 1}));
        return true;
    };
    layer->emitterCells[0].contents = Image::drawn({10, 10}, red.drawingHandler);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 900);
    cairo_t* cr = cairo_create(surface);
    drawEmitterParticles(cr, *layer, {0, 0, 600, 900}, after(1));
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Around the emitter, 400 points from the top of a canvas that grows downwards.
    const auto* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int redAround = 0, redElsewhere = 0;
    for (int y = 0; y < 900; ++y) {
        for (int x = 0; x < 600; ++x) {
            const auto* pixel = pixels + y * stride + x * 4;  // B, G, R, A
            if (pixel[2] < 200 || pixel[1] > 50) continue;
            (std::abs(x - 300) <= 60 && std::abs(y - 400) <= 60 ? redAround : redElsewhere)++;
        }
    }
    cairo_surface_destroy(surface);
    EXPECT_GT(redAround, 100);
    EXPECT_EQ(redElsewhere, 0);
}

}  // namespace
}  // namespace platform::appkit
