/*
 * Represents a transition as a list of parts, which the factories create singly and `combined`
 * joins. A part is a fade if `isOpacity` is set, a scale if it has a factor, and otherwise a move,
 * so any new kind of part must be told apart from a move in the queries.
 */
#include "platform/ui/Transition.hpp"

#include <cstdio>

namespace platform::ui {

const char* toString(Edge edge) {
    switch (edge) {
    case Edge::top: return "top";
    case Edge::leading: return "leading";
    case Edge::bottom: return "bottom";
    case Edge::trailing: return "trailing";
    }
    return "?";
}

Transition Transition::opacity() {
    Transition t;
    t.parts_.push_back({true, Edge::leading, std::nullopt, {}});
    return t;
}

Transition Transition::move(Edge edge) {
    Transition t;
    t.parts_.push_back({false, edge, std::nullopt, {}});
    return t;
}

Transition Transition::scale(double factor, UnitPoint anchor) {
    Transition t;
    t.parts_.push_back({false, Edge::leading, factor, anchor});
    return t;
}

// With several scales combined, the first one wins.
std::optional<Transition::Scale> Transition::scaling() const {
    for (const auto& part : parts_)
        if (part.scale) return Scale{*part.scale, part.anchor};
    return std::nullopt;
}

// Order is kept, so a+b and b+a differ in description and equality.
Transition Transition::combined(const Transition& other) const {
    Transition t = *this;
    t.parts_.insert(t.parts_.end(), other.parts_.begin(), other.parts_.end());
    return t;
}

bool Transition::fades() const {
    for (const auto& part : parts_)
        if (part.isOpacity) return true;
    return false;
}

std::optional<Edge> Transition::moveEdge() const {
    for (const auto& part : parts_)
        if (!part.isOpacity && !part.scale) return part.edge;
    return std::nullopt;
}

// Parts are joined by "+" in list order. Anchor coordinates are cut, not rounded, to four
// characters: 0.5 prints as 0.50, so a scale may read "scale(0.8, 0.50 0.50)". No parts at all
// reads "identity".
std::string Transition::description() const {
    std::string s;
    for (const auto& part : parts_) {
        if (!s.empty()) s += "+";
        if (part.scale) {
            char factor[32];
            std::snprintf(factor, sizeof factor, "%g", *part.scale);
            s += std::string("scale(") + factor + ", " + std::to_string(part.anchor.x).substr(0, 4) + " " +
                 std::to_string(part.anchor.y).substr(0, 4) + ")";
        } else {
            s += part.isOpacity ? std::string("opacity") : std::string("move(") + toString(part.edge) + ")";
        }
    }
    return s.empty() ? "identity" : s;
}

}  // namespace platform::ui
