#pragma once

// Turns a view value into the host's tree: expands state and environment
// readers, styles buttons, and works out the environment of every layer.

#include "platform/ui/Tree.hpp"

#include <functional>
#include <map>
#include <set>
#include <typeindex>

namespace platform::ui::tree {

// View states by the path of the view that declares them; a state whose
// view is gone from the tree is dropped after the evaluation.
struct StateStore {
    struct Slot {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    std::map<std::string, Slot> slots;
    std::set<std::string> touched;
};

// What an animation-on-value layer keeps at its place: the value it saw in
// the last evaluation, and the animation that a change of it started, which
// runs until the next change there or until the place leaves the tree.
struct AnimationSlot {
    std::shared_ptr<const void> value;
    std::optional<StartedAnimation> started;
};

// What an offset layer keeps at its place: its last value, and the move an
// animated change of it started.
struct OffsetSlot {
    Point value;
    std::optional<MovingOffset> moving;
};

struct EvaluationContext {
    StateStore& states;
    std::function<void()> stateChanged;
    std::vector<const reactive::ObservableObject*> observed;
    // The animation of the change being evaluated: the host's transaction, or
    // one an animation modifier above started in this evaluation.
    std::optional<StartedAnimation> animation = std::nullopt;
};

std::unique_ptr<Node> evaluate(const View& view, const std::string& path, std::shared_ptr<const EnvironmentValues> env,
                               std::optional<Axis> stackAxis, bool inMenu, EvaluationContext& context);

}  // namespace platform::ui::tree
