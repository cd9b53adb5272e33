#pragma once

// The backing layer of a view: the few drawn properties the system sets and
// its keyed animations. Animations are spans of the runtime clock: a finite
// one leaves the layer when it has run; an endless one stays until removed.

#include "platform/runtime/Clock.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

enum class TimingFunction { linear, easeIn, easeOut, easeInEaseOut };

struct LayerAnimation {
    std::string keyPath;  // "transform.rotation", "opacity", ...
    double fromValue = 0;
    double toValue = 0;
    runtime::Duration duration{};
    double repeatCount = 1;  // kRepeatForever for an endless animation
    TimingFunction timing = TimingFunction::linear;
    // A key-frame animation: the values at the key times (fractions of the
    // duration); empty for a basic animation from fromValue to toValue.
    std::vector<double> keyTimes = {};
    std::vector<double> values = {};

    static constexpr double kRepeatForever = std::numeric_limits<double>::infinity();
    bool isEndless() const { return repeatCount == kRepeatForever; }
    bool operator==(const LayerAnimation&) const = default;
};

class Layer : public std::enable_shared_from_this<Layer> {
public:
    double opacity = 1;
    std::optional<ui::Color> backgroundColor;
    double cornerRadius = 0;
    ui::Point anchorPoint{0.5, 0.5};
    ui::Rect frame;
    // How fast the layer's time runs against its parent's.
    double speed = 1;
    std::optional<runtime::Instant> beginTime;

    virtual ~Layer() = default;
    void addSublayer(std::shared_ptr<Layer> layer) { sublayers_.push_back(std::move(layer)); }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }

    // Replaces any animation under `key`.
    void addAnimation(LayerAnimation animation, const std::string& key);
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    const LayerAnimation* animation(const std::string& key) const;
    std::vector<std::string> animationKeys() const;

protected:
    // Told of every animation added, and of those taken away before they
    // finished (`key` none: all of them), for layers that play them over time.
    virtual void animationAdded(const std::string& /*key*/, const LayerAnimation& /*animation*/) {}
    virtual void animationsRemoved(const std::optional<std::string>& /*key*/) {}

private:
    struct Running {
        LayerAnimation animation;
        std::uint64_t generation;
    };
    std::map<std::string, Running> animations_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::uint64_t nextGeneration_ = 1;
};

// Groups animations added to layers: the completion runs once the longest
// finite animation added inside `changes` has run (on a later pass when none was).
void animationTransaction(const std::function<void()>& changes, std::function<void()> completion);

}  // namespace platform::appkit
