#pragma once

#include "platform/runtime/Clock.hpp"

#include <functional>
#include <optional>
#include <string>

namespace platform::ui {

// An animation is a timing curve over a span of the runtime clock. Views do
// not interpolate pixels: a state change made inside `withAnimation` records
// the animation on the host, which reports it as running until its span is
// over; `Animation::progress` gives the curve's value for a moment in it.
class Animation {
public:
    enum class Curve { linear, easeIn, easeOut, easeInOut, spring };

    static Animation linear(double seconds) { return Animation(Curve::linear, seconds); }
    static Animation easeIn(double seconds) { return Animation(Curve::easeIn, seconds); }
    static Animation easeOut(double seconds) { return Animation(Curve::easeOut, seconds); }
    static Animation easeInOut(double seconds) { return Animation(Curve::easeInOut, seconds); }
    // The framework's default curve.
    static Animation standard() { return easeInOut(0.35); }
    // A spring settles in about its response time scaled by its damping.
    static Animation spring(double response = 0.55, double dampingFraction = 0.825, double blendDuration = 0);

    Animation delay(double seconds) const;
    Animation speed(double factor) const;
    // Runs the curve again and again without end (after the delay, once);
    // with `autoreverses` every second run goes back from the end to the start.
    Animation repeatForever(bool autoreverses = true) const;

    Curve curve() const { return curve_; }
    runtime::Duration duration() const { return duration_; }
    runtime::Duration delayTime() const { return delay_; }
    // Without end for an animation repeated forever.
    runtime::Duration totalDuration() const {
        return repeatsForever_ ? runtime::Duration::max() : delay_ + duration_;
    }
    bool repeatsForever() const { return repeatsForever_; }
    bool autoreverses() const { return autoreverses_; }
    double response() const { return response_; }
    double dampingFraction() const { return damping_; }

    // The curve's value (0 at the start, 1 at the end) `elapsed` after the
    // animation began, delay included; for one repeated forever, the value
    // in the run that `elapsed` falls in.
    double progress(runtime::Duration elapsed) const;
    std::string description() const;
    bool operator==(const Animation&) const = default;

private:
    Animation(Curve curve, double seconds);
    // The curve's value `seconds` into one run.
    double curveAt(double seconds) const;

    Curve curve_ = Curve::easeInOut;
    runtime::Duration duration_{};
    runtime::Duration delay_{};
    double response_ = 0, damping_ = 0;
    bool repeatsForever_ = false, autoreverses_ = false;
};

// The animation of the state change being made, if any.
struct Transaction {
    std::optional<Animation> animation;
    static const Transaction& current();
};

// Runs `change` with `animation` as the current transaction's animation.
void withAnimation(std::optional<Animation> animation, const std::function<void()>& change);
inline void withAnimation(const std::function<void()>& change) { withAnimation(Animation::standard(), change); }

// A value moving from one end to another on the clock, for views that must
// show an in-between value (a turning arc, a fading row).
template <class T>
struct AnimatedValue {
    T from{}, to{};
    runtime::Instant start{};
    std::optional<Animation> animation;

    T valueAt(runtime::Instant now) const {
        if (!animation) return to;
        double p = animation->progress(now - start);
        return from + (to - from) * p;
    }
    bool isRunning(runtime::Instant now) const { return animation && now - start < animation->totalDuration(); }
};

}  // namespace platform::ui
