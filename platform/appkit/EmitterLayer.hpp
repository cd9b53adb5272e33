#pragma once

// Particle emitters: a layer that emits cells, and behaviours made by class
// name with their parameters set by key. What is emitted is state on the
// clock, read by tests; the behaviour classes come from a by-name registry a
// test can empty. Main thread only.

#include "platform/appkit/Image.hpp"
#include "platform/appkit/Layer.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::appkit {

// A value set by key: a number, a text or a vector.
using EmitterValue = std::variant<double, std::string, std::vector<double>>;

struct EmitterCell {
    std::string name;
    double beginTime = 0;
    double birthRate = 0;
    double lifetime = 0;
    std::optional<Image> contents;
    double emissionRange = 0;
    double spin = 0;
    double spinRange = 0;
    double velocity = 0;
    double velocityRange = 0;
    double yAcceleration = 0;
    double scale = 1;
    // Parameters set by key ("particleType", "orientationRange", ...).
    std::map<std::string, EmitterValue> values;

    void setValue(const std::string& key, EmitterValue value) { values[key] = std::move(value); }
};

class EmitterBehavior {
public:
    explicit EmitterBehavior(std::string type) : type_(std::move(type)) {}
    const std::string& type() const { return type_; }
    void setValue(const std::string& key, EmitterValue value) { values_[key] = std::move(value); }
    const EmitterValue* value(const std::string& key) const;

private:
    std::string type_;
    std::map<std::string, EmitterValue> values_;
};

// A behaviour class found by name; it makes behaviours through
// "behaviorWithType:".
class EmitterBehaviorClass {
public:
    // None when no class of that name is registered ("CAEmitterBehavior" is,
    // unless a test removed it).
    static const EmitterBehaviorClass* named(const std::string& name);
    static void setRegisteredForTesting(const std::string& name, bool registered);

    std::shared_ptr<EmitterBehavior> perform(const std::string& selector, const std::string& type) const;
};

enum class EmitterShape { point, line, rectangle, cuboid, circle, sphere };

// One particle alive at a moment.
struct EmitterParticle {
    std::size_t cell = 0;  // index into the layer's cells
    // In the layer's coordinates: origin bottom left, y upwards.
    ui::Point position;
    double angle = 0;  // radians, counter-clockwise
    double age = 0;    // seconds of the layer's time since its birth
};

class EmitterLayer : public Layer {
public:
    EmitterLayer();

    std::vector<EmitterCell> emitterCells;
    ui::Point emitterPosition;
    ui::Size emitterSize;
    EmitterShape emitterShape = EmitterShape::point;
    // Multiplies every cell's birth rate.
    double birthRate = 1;
    std::vector<std::shared_ptr<EmitterBehavior>> emitterBehaviors;

    // The particles alive at `at` on the runtime clock, oldest first. A
    // deterministic simulation (fixed seed) from the layer's begin time on,
    // in the layer's time (its speed): births at each cell's rate times the
    // layer's from the cell's begin time, spread over the emitter's shape;
    // lifetime; spin and orientation; the "wave" behaviours' forces, the
    // "attractor" behaviour's pull within its radius, and each cell's y
    // acceleration. The animations added to the layer play on the way, on
    // the key paths "birthRate", "emitterCells.<cell>.yAcceleration" and
    // "emitterBehaviors.<behaviour>.<parameter>".
    std::vector<EmitterParticle> particles(runtime::Instant at) const;

protected:
    void animationAdded(const std::string& key, const LayerAnimation& animation) override;
    void animationsRemoved(const std::optional<std::string>& key) override;

private:
    struct PlayedAnimation {
        std::string key;
        LayerAnimation animation;
        runtime::Instant start;
        std::optional<runtime::Instant> removed;
    };
    // The value at `at`: the animation under `key` while it plays, else `model`.
    double valueAt(const std::string& key, runtime::Instant at, double model) const;

    runtime::Instant created_;
    std::vector<PlayedAnimation> played_;
};

}  // namespace platform::appkit
