/*
 * Turns elapsed time into a position on a timing curve and keeps the animation in force for the
 * current state change. progress() takes off the delay and picks the run, curveAt() evaluates the
 * curve within it, and cubicTiming() solves the eased ones. The modifiers return changed copies,
 * so their order can matter. withAnimation() sets a per-thread transaction that
 * Transaction::current() exposes while the change runs.
 */
#include "platform/ui/Animation.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace platform::ui {
namespace {

runtime::Duration seconds(double s) {
    return std::chrono::duration_cast<runtime::Duration>(std::chrono::duration<double>(s));
}
double toSeconds(runtime::Duration d) { return std::chrono::duration<double>(d).count(); }

// The y of a cubic timing curve through (0,0), (x1,y1), (x2,y2), (1,1) at x.
double cubicTiming(double x1, double y1, double x2, double y2, double x) {
    auto curve = [](double a, double b, double t) { return 3 * a * (1 - t) * (1 - t) * t + 3 * b * (1 - t) * t * t + t * t * t; };
    double lo = 0, hi = 1, t = x;
    // The curve gives x and y as functions of t, so t is found by bisection. That needs x to rise
    // with t, which holds for x1 and x2 within 0 to 1. Forty halvings narrow t to about 1e-12.
    for (int i = 0; i < 40; ++i) {
        t = (lo + hi) / 2;
        if (curve(x1, x2, t) < x)
            lo = t;
        else
            hi = t;
    }
    return curve(y1, y2, t);
}

Transaction& currentTransaction() {
    static thread_local Transaction transaction;
    return transaction;
}

}  // namespace

Animation::Animation(Curve curve, double secs) : curve_(curve), duration_(seconds(secs)) {}

// The defaults settle in 0.55 / 0.825, about 0.67 seconds. The floor of 0.1 limits settling to ten
// times the response.
Animation Animation::spring(double response, double dampingFraction, double blendDuration) {
    // Settling takes longer the less the spring is damped.
    double settle = response * (dampingFraction >= 1 ? 1.0 : 1.0 / std::max(0.1, dampingFraction));
    Animation a(Curve::spring, settle + blendDuration);
    a.response_ = response;
    a.damping_ = dampingFraction;
    return a;
}

Animation Animation::delay(double secs) const {
    Animation a = *this;
    a.delay_ += seconds(secs);
    return a;
}

// Scales the delay too: delay(1).speed(2) waits half a second, speed(2).delay(1) a full one. A
// factor of zero or less changes nothing.
Animation Animation::speed(double factor) const {
    Animation a = *this;
    if (factor > 0) {
        a.duration_ = seconds(toSeconds(duration_) / factor);
        a.delay_ = seconds(toSeconds(delay_) / factor);
    }
    return a;
}

Animation Animation::repeatForever(bool autoreverses) const {
    Animation a = *this;
    a.repeatsForever_ = true;
    a.autoreverses_ = autoreverses;
    return a;
}

double Animation::progress(runtime::Duration elapsed) const {
    double t = toSeconds(elapsed - delay_);
    double d = toSeconds(duration_);
    // The delay is tested first, so an animation without duration stays at 0 until its delay is
    // over and then jumps to 1. The second test also keeps zero out of the divisions below.
    if (t <= 0) return 0;
    if (d <= 0) return 1;
    if (!repeatsForever_) return t >= d ? 1 : curveAt(t);
    // With two-second runs that autoreverse, t = 2.5 is run 1, 0.5 seconds in, and is evaluated at
    // 1.5.
    const double run = std::floor(t / d);
    const double into = t - run * d;
    const bool backwards = autoreverses_ && std::fmod(run, 2) == 1;
    return curveAt(backwards ? d - into : into);
}

double Animation::curveAt(double t) const {
    double x = t / toSeconds(duration_);
    switch (curve_) {
    case Curve::linear: return x;
    case Curve::easeIn: return cubicTiming(0.42, 0, 1, 1, x);
    case Curve::easeOut: return cubicTiming(0, 0, 0.58, 1, x);
    case Curve::easeInOut: return cubicTiming(0.42, 0, 0.58, 1, x);
    case Curve::spring: {
        double omega = 2 * M_PI / std::max(0.01, response_);
        double zeta = std::clamp(damping_, 0.0, 1.0);
        double decay = std::exp(-zeta * omega * t);
        // At full damping wd would be 0 and the formula below would divide by it. Under less
        // damping the value can pass 1 before it settles.
        if (zeta >= 1) return 1 - decay * (1 + omega * t);
        double wd = omega * std::sqrt(1 - zeta * zeta);
        return 1 - decay * (std::cos(wd * t) + zeta * omega / wd * std::sin(wd * t));
    }
    }
    return x;
}

std::string Animation::description() const {
    // Indexed by the enumerator's value, so the order must follow Curve.
    static const char* names[] = {"linear", "easeIn", "easeOut", "easeInOut", "spring"};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s(%gs", names[int(curve_)], toSeconds(duration_));
    std::string text = buffer;
    if (delay_.count() > 0) {
        std::snprintf(buffer, sizeof buffer, ", delay %gs", toSeconds(delay_));
        text += buffer;
    }
    if (repeatsForever_) text += autoreverses_ ? ", repeatForever autoreversing" : ", repeatForever";
    return text + ")";
}

// The reference is to the live transaction; copy the animation to keep it beyond the change.
const Transaction& Transaction::current() { return currentTransaction(); }

void withAnimation(std::optional<Animation> animation, const std::function<void()>& change) {
    // Saving the outer transaction lets calls nest, and an inner nullopt turns animation off for
    // that part only. It is restored on an exception as well.
    Transaction saved = currentTransaction();
    currentTransaction().animation = std::move(animation);
    try {
        change();
    } catch (...) {
        currentTransaction() = saved;
        throw;
    }
    currentTransaction() = saved;
}

}  // namespace platform::ui
