#pragma once

// How a view comes and goes when a state change inserts or removes it. A
// transition is not drawn frame by frame: the host reports it, with the
// animation of the change that caused it, for as long as it runs.

#include "platform/ui/Animation.hpp"
#include "platform/ui/Geometry.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

const char* toString(Edge edge);

class Transition {
public:
    // Fades in and out.
    static Transition opacity();
    // Slides in from `edge` and out towards it.
    static Transition move(Edge edge);
    // Grows from `factor` of its size around `anchor`, and shrinks back to it.
    static Transition scale(double factor, UnitPoint anchor = UnitPoint::center());
    // Both at once.
    Transition combined(const Transition& other) const;

    bool fades() const;
    std::optional<Edge> moveEdge() const;
    struct Scale {
        double factor = 1;
        UnitPoint anchor;
    };
    std::optional<Scale> scaling() const;
    std::string description() const;  // "move(trailing)+opacity"
    bool operator==(const Transition&) const = default;

private:
    struct Part {
        bool isOpacity = false;
        Edge edge = Edge::leading;
        std::optional<double> scale;
        UnitPoint anchor;
        bool operator==(const Part&) const = default;
    };
    std::vector<Part> parts_;
};

// A transition the host runs: the view at `path` inserted or removed by a
// change made inside an animation.
struct RunningTransition {
    std::string path;
    Transition transition;
    bool isInsertion = true;
    Animation animation;
};

}  // namespace platform::ui
