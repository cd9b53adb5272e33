#include "platform/ui/Transition.hpp"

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
    t.parts_.push_back({true, Edge::leading});
    return t;
}

Transition Transition::move(Edge edge) {
    Transition t;
    t.parts_.push_back({false, edge});
    return t;
}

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
        if (!part.isOpacity) return part.edge;
    return std::nullopt;
}

std::string Transition::description() const {
    std::string s;
    for (const auto& part : parts_) {
        if (!s.empty()) s += "+";
        s += part.isOpacity ? std::string("opacity") : std::string("move(") + toString(part.edge) + ")";
    }
    return s.empty() ? "identity" : s;
}

}  // namespace platform::ui
