// The particles of an emitter layer, simulated step by step from its begin
// time: the same layer and moment always give the same particles.

#include "platform/appkit/EmitterLayer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace platform::appkit {

namespace {

constexpr double kSimulationStep = 1.0 / 60;
constexpr std::uint64_t kParticleSeed = 0x5eedc0ffee;

double secondsBetween(runtime::Instant from, runtime::Instant to) {
    return std::chrono::duration<double>(to - from).count();
}

runtime::Instant instantAfter(runtime::Instant from, double seconds) {
    return from + std::chrono::duration_cast<runtime::Duration>(std::chrono::duration<double>(seconds));
}

// A small generator of its own, so that the particles are the same with
// every standard library.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed) : state_(seed) {}
    // From 0 up to 1.
    double next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) / static_cast<double>(1ULL << 53);
    }
    // `mean` varied by up to half of `range` either way.
    double around(double mean, double range) { return mean + range * (next() - 0.5); }

private:
    std::uint64_t state_;
};

// The cubic timing curves through (0, 0) and (1, 1) with these control points.
double timed(TimingFunction timing, double fraction) {
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    switch (timing) {
        case TimingFunction::linear: return fraction;
        case TimingFunction::easeIn: x1 = 0.42, y1 = 0, x2 = 1, y2 = 1; break;
        case TimingFunction::easeOut: x1 = 0, y1 = 0, x2 = 0.58, y2 = 1; break;
        case TimingFunction::easeInEaseOut: x1 = 0.42, y1 = 0, x2 = 0.58, y2 = 1; break;
    }
    const auto bezier = [](double a, double b, double t) {
        const double u = 1 - t;
        return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
    };
    double low = 0, high = 1;
    for (int round = 0; round < 40; ++round) {
        const double middle = (low + high) / 2;
        if (bezier(x1, x2, middle) < fraction) low = middle;
        else high = middle;
    }
    return bezier(y1, y2, (low + high) / 2);
}

// The animation's value at `fraction` of its duration.
double animatedValue(const LayerAnimation& animation, double fraction) {
    const double at = timed(animation.timing, std::clamp(fraction, 0.0, 1.0));
    if (animation.values.empty()) return animation.fromValue + (animation.toValue - animation.fromValue) * at;
    const auto& times = animation.keyTimes;
    const auto& values = animation.values;
    if (times.size() != values.size() || at <= times.front()) return values.front();
    for (std::size_t index = 1; index < times.size(); ++index) {
        if (at > times[index]) continue;
        const double span = times[index] - times[index - 1];
        const double part = span > 0 ? (at - times[index - 1]) / span : 1;
        return values[index - 1] + (values[index] - values[index - 1]) * part;
    }
    return values.back();
}

double number(const EmitterBehavior& behavior, const std::string& key, double fallback) {
    const auto* value = behavior.value(key);
    const auto* found = value ? std::get_if<double>(value) : nullptr;
    return found ? *found : fallback;
}

ui::Point point(const EmitterBehavior& behavior, const std::string& key) {
    const auto* value = behavior.value(key);
    const auto* found = value ? std::get_if<std::vector<double>>(value) : nullptr;
    if (!found || found->size() < 2) return {0, 0};
    return {(*found)[0], (*found)[1]};
}

std::string behaviorName(const EmitterBehavior& behavior) {
    const auto* value = behavior.value("name");
    const auto* name = value ? std::get_if<std::string>(value) : nullptr;
    return name ? *name : std::string();
}

struct SimulatedParticle {
    EmitterParticle shown;
    ui::Point velocity;
    double spin = 0;
    double lifetime = 0;
};

ui::Point birthPlace(EmitterShape shape, ui::Point centre, ui::Size size, ParticleRandom& random) {
    switch (shape) {
        case EmitterShape::point: return centre;
        case EmitterShape::line: return {random.around(centre.x, size.width), centre.y};
        case EmitterShape::rectangle:
        case EmitterShape::cuboid: return {random.around(centre.x, size.width), random.around(centre.y, size.height)};
        case EmitterShape::circle:
        case EmitterShape::sphere: {
            // Even over the disc (a sphere seen from the front).
            const double radius = size.width / 2 * std::sqrt(random.next());
            const double turn = 2 * M_PI * random.next();
            return {centre.x + radius * std::cos(turn), centre.y + radius * std::sin(turn)};
        }
    }
    return centre;
}

}  // namespace

EmitterLayer::EmitterLayer() : created_(runtime::now()) {}

void EmitterLayer::animationAdded(const std::string& key, const LayerAnimation& animation) {
    const auto now = runtime::now();
    for (auto& played : played_) {
        if (played.key == key && !played.removed) played.removed = now;
    }
    played_.push_back({key, animation, now, std::nullopt});
}

void EmitterLayer::animationsRemoved(const std::optional<std::string>& key) {
    const auto now = runtime::now();
    for (auto& played : played_) {
        if ((!key || played.key == *key) && !played.removed) played.removed = now;
    }
}

double EmitterLayer::valueAt(const std::string& key, runtime::Instant at, double model) const {
    for (auto played = played_.rbegin(); played != played_.rend(); ++played) {
        if (played->key != key || at < played->start || (played->removed && at >= *played->removed)) continue;
        const auto& animation = played->animation;
        const double duration = std::chrono::duration<double>(animation.duration).count();
        if (duration <= 0) continue;
        // The animation runs on the layer's time.
        const double elapsed = secondsBetween(played->start, at) * speed / duration;
        if (!animation.isEndless() && elapsed >= std::max(animation.repeatCount, 1.0)) continue;
        return animatedValue(animation, elapsed - std::floor(elapsed));
    }
    return model;
}

std::vector<EmitterParticle> EmitterLayer::particles(runtime::Instant at) const {
    const runtime::Instant begin = beginTime.value_or(created_);
    if (at <= begin || speed <= 0) return {};
    const double end = secondsBetween(begin, at) * speed;
    ParticleRandom random(kParticleSeed);
    std::vector<SimulatedParticle> alive;
    std::vector<double> owed(emitterCells.size(), 0);
    for (double time = 0; time < end; time += kSimulationStep) {
        const double step = std::min(kSimulationStep, end - time);
        const runtime::Instant now = instantAfter(begin, time / speed);
        for (std::size_t index = 0; index < emitterCells.size(); ++index) {
            const EmitterCell& cell = emitterCells[index];
            // The part of the step after the cell's begin time, at the rate of its middle.
            const double from = std::max(time, cell.beginTime);
            if (from >= time + step) continue;
            const double middle = (from + time + step) / 2;
            const double layerRate = valueAt("birthRate", instantAfter(begin, middle / speed), birthRate);
            owed[index] += std::max(0.0, cell.birthRate * layerRate) * (time + step - from);
            for (; owed[index] >= 1; owed[index] -= 1) {
                SimulatedParticle born;
                born.shown.cell = index;
                born.shown.position = birthPlace(emitterShape, emitterPosition, emitterSize, random);
                const double heading = random.around(0, cell.emissionRange);
                const double pace = random.around(cell.velocity, 2 * cell.velocityRange);
                born.velocity = {pace * std::cos(heading), pace * std::sin(heading)};
                const auto orientation = cell.values.find("orientationRange");
                const double orientationRange =
                    orientation != cell.values.end() && std::holds_alternative<double>(orientation->second)
                        ? std::get<double>(orientation->second)
                        : 0;
                born.shown.angle = random.around(0, orientationRange);
                born.spin = random.around(cell.spin, cell.spinRange);
                born.lifetime = cell.lifetime;
                alive.push_back(born);
            }
        }

        // The forces of this step, the same for every particle but the attractor's.
        ui::Point wave{0, 0};
        struct Attractor {
            ui::Point position;
            double stiffness;
            double radius;
        };
        std::vector<Attractor> attractors;
        for (const auto& behavior : emitterBehaviors) {
            if (!behavior) continue;
            if (behavior->type() == "wave") {
                const ui::Point force = point(*behavior, "force");
                const double swing = std::sin(2 * M_PI * number(*behavior, "frequency", 0) * time);
                wave = {wave.x + force.x * swing, wave.y + force.y * swing};
            } else if (behavior->type() == "attractor") {
                const std::string path = "emitterBehaviors." + behaviorName(*behavior) + ".stiffness";
                attractors.push_back({point(*behavior, "position"),
                                      valueAt(path, now, number(*behavior, "stiffness", 0)),
                                      number(*behavior, "radius", 0)});
            }
        }
        std::vector<double> fall(emitterCells.size());
        for (std::size_t index = 0; index < emitterCells.size(); ++index) {
            const auto& cell = emitterCells[index];
            fall[index] = valueAt("emitterCells." + cell.name + ".yAcceleration", now, cell.yAcceleration);
        }

        for (auto& particle : alive) {
            ui::Point pull{wave.x, wave.y + fall[particle.shown.cell]};
            for (const auto& attractor : attractors) {
                const double dx = attractor.position.x - particle.shown.position.x;
                const double dy = attractor.position.y - particle.shown.position.y;
                const double distance = std::hypot(dx, dy);
                if (distance >= attractor.radius) continue;
                // A spring that weakens towards the edge of the radius.
                const double strength = attractor.stiffness * (1 - distance / attractor.radius);
                pull = {pull.x + strength * dx, pull.y + strength * dy};
            }
            particle.velocity = {particle.velocity.x + pull.x * step, particle.velocity.y + pull.y * step};
            particle.shown.position = {particle.shown.position.x + particle.velocity.x * step,
                                       particle.shown.position.y + particle.velocity.y * step};
            particle.shown.angle += particle.spin * step;
            particle.shown.age += step;
        }
        std::erase_if(alive, [](const SimulatedParticle& particle) { return particle.shown.age >= particle.lifetime; });
    }
    std::vector<EmitterParticle> shown;
    shown.reserve(alive.size());
    for (const auto& particle : alive) shown.push_back(particle.shown);
    return shown;
}

}  // namespace platform::appkit
