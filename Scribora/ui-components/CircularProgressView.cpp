/*
 * Shows a turning arc driven by a repeating timer. body() nests two states: the arc's trim and
 * rotation, and a holder for the timer. Appearing starts the timer, and each firing calls turn()
 * on the rotation binding, from which the arc is drawn; disappearing or losing the state stops the
 * timer.
 */
#include "Scribora/ui-components/CircularProgressView.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "platform/runtime/Timer.hpp"

#include <chrono>
#include <memory>

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

namespace {

struct ArcState {
    double start = 0;
    double end = 0;
    ui::Angle rotation{};
    bool operator==(const ArcState&) const = default;
};

// The view's repeating timer; gone with the view's state at the latest.
struct TurnTimer {
    std::shared_ptr<runtime::Timer> timer;
    // May be called repeatedly and before a timer exists: the null check and the reset make a
    // second call do nothing.
    void stop() {
        if (timer) timer->invalidate();
        timer.reset();
    }
    // A copied TurnTimer would share the timer, and the first copy destroyed would stop it for the
    // others; the view therefore passes the holder by shared pointer.
    ~TurnTimer() { stop(); }
};

}  // namespace

void CircularProgressView::turn(const ui::Binding<ui::Angle>& rotation, double duration) {
    // Set outside the animation, so the jump back is immediate. Without it the second turn would
    // go from 360 to 360 and show no movement.
    rotation.set(ui::Angle{0});
    ui::withAnimation(ui::Animation::linear(duration), [&] { rotation.set(ui::Angle::degrees(360)); });
}

ui::View CircularProgressView::body() const {
    const double duration = animationDuration;
    // With the defaults the arc covers 0 to 0.35 of the circle, that is 126 degrees.
    const ArcState initial{indicatorStart, indicatorEnd, rotationDegree};
    return ui::WithState<ArcState>(initial, [duration](ui::Binding<ArcState> arc) {
        return ui::WithState<std::shared_ptr<TurnTimer>>(
            std::make_shared<TurnTimer>(), [arc, duration](ui::Binding<std::shared_ptr<TurnTimer>> timerSlot) {
                const ArcState state = arc.get();
                ui::StrokeStyle stroke;
                stroke.lineWidth = kLineWidth;
                stroke.lineCap = ui::LineCap::round;
                stroke.lineJoin = ui::LineJoin::miter;
                stroke.miterLimit = 10;
                auto timer = timerSlot.get();
                auto rotation = arc.member(&ArcState::rotation);
                return ui::ZStack({ui::Stroke(ui::Shape::circle().trim(state.start, state.end),
                                              ColorResource::colorBrandBold().color(), stroke)
                                       .rotationEffect(state.rotation)})
                    .frame({.maxWidth = kSide, .maxHeight = kSide})
                    .onAppear([timer, rotation, duration] {
                        // If the view appears twice without disappearing, the older timer is
                        // invalidated here before its pointer is replaced.
                        timer->stop();
                        // Seconds held as a double become the timer's own unit: 0.65 is 650 ms.
                        const auto period = std::chrono::duration_cast<runtime::Duration>(
                            std::chrono::duration<double>(duration));
                        timer->timer = runtime::Timer::scheduled(
                            period, true, [rotation, duration](runtime::Timer&) { turn(rotation, duration); });
                    })
                    .onDisappear([timer] { timer->stop(); });
            });
    });
}

}  // namespace Scribora
