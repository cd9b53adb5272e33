/*
 * Turns a View description into a Node tree, one recursive call per view. State that must outlive
 * an evaluation sits in context.states under string keys built from the node's path, so a view
 * finds its slot again as long as its path and stored type stay the same. For each view, state and
 * environment readers are unwrapped first, then environments are worked out from the outermost
 * modifier inwards, then animations and offsets are noted, and decorations and children are
 * evaluated last with the results. Modifier lists run inner first throughout, and a layer number
 * is an index into that list.
 */
#include "platform/ui/Evaluate.hpp"

#include "platform/ui/StyleKeys.hpp"

namespace platform::ui::tree {
namespace {

namespace m = modifiers;

// Environments are shared between nodes and layers, so a change is made on a copy. Any other
// modifier hands back the same pointer and costs no copy.
std::shared_ptr<const EnvironmentValues> applyEnvironment(const std::shared_ptr<const EnvironmentValues>& env,
                                                          const m::Modifier& mod) {
    auto change = std::get_if<m::Environment>(&mod);
    if (!change) return env;
    auto next = std::make_shared<EnvironmentValues>(*env);
    change->change(*next);
    return next;
}

// The environment inside all of `mods` (inner first), given the one outside.
std::shared_ptr<const EnvironmentValues> environmentInside(const std::vector<m::Modifier>& mods,
                                                           std::shared_ptr<const EnvironmentValues> env) {
    // Walks from the outermost modifier inwards, so when two set the same value the inner one is
    // applied last and wins.
    for (auto it = mods.rbegin(); it != mods.rend(); ++it) env = applyEnvironment(env, *it);
    return env;
}

// An explicit identity keeps a child's path, and with it its state, when siblings move; without
// one the position decides. The "#" keeps an id of "2" apart from the third child's plain "2". Ids
// must differ among siblings, or they would share state slots. With several identities on one view
// the outermost counts.
std::string childKey(const View& child, std::size_t index) {
    for (auto it = child.node().modifiers.rbegin(); it != child.node().modifiers.rend(); ++it)
        if (auto id = std::get_if<m::Identity>(&*it)) return "#" + id->id;
    return std::to_string(index);
}

std::optional<Axis> axisOf(ViewKind kind) {
    if (kind == ViewKind::hstack) return Axis::horizontal;
    if (kind == ViewKind::vstack) return Axis::vertical;
    return std::nullopt;
}

// A platform view kept in the state store: dismantled when the store drops it.
struct PlatformViewSlot {
    std::shared_ptr<HostedPlatformView> view;
    std::function<void(HostedPlatformView&)> dismantle;
    ~PlatformViewSlot() {
        if (dismantle && view) dismantle(*view);
    }
};

// A slot of another type is replaced, which releases the old one and so dismantles its view once
// nothing else holds that slot. The type check is also what makes the cast below valid. The update
// runs on every evaluation, including the one that made the view. The result is null when the body
// has no make function.
std::shared_ptr<HostedPlatformView> platformViewAt(const std::string& path, const PlatformViewBody& body,
                                                   EvaluationContext& context) {
    std::string key = path + "$view";
    auto it = context.states.slots.find(key);
    if (it == context.states.slots.end() || it->second.type != body.type) {
        auto slot = std::make_shared<PlatformViewSlot>();
        slot->view = body.make ? body.make() : nullptr;
        slot->dismantle = body.dismantle;
        it = context.states.slots.insert_or_assign(key, StateStore::Slot{body.type, slot}).first;
    }
    context.states.touched.insert(key);
    auto view = static_cast<PlatformViewSlot*>(it->second.value.get())->view;
    if (view && body.update) body.update(*view);
    return view;
}

// Notes the value an animation modifier sees; a change starts its animation
// there, or stops the one running when it comes without one.
const AnimationSlot& noteAnimatedValue(const m::AnimationOnValue& modifier, const std::string& key,
                                       EvaluationContext& context, bool& changed) {
    changed = false;
    auto it = context.states.slots.find(key);
    // The first sight of a value only records it: with nothing to compare against, it is no change
    // and starts nothing.
    if (it == context.states.slots.end() || it->second.type != typeid(AnimationSlot)) {
        auto slot = std::make_shared<AnimationSlot>();
        slot->value = modifier.value;
        it = context.states.slots.insert_or_assign(key, StateStore::Slot{typeid(AnimationSlot), slot}).first;
    } else {
        auto* slot = static_cast<AnimationSlot*>(it->second.value.get());
        if (!modifier.equal(slot->value.get(), modifier.value.get())) {
            changed = true;
            slot->started.reset();
            if (modifier.animation) slot->started = StartedAnimation{*modifier.animation, runtime::now()};
        }
        slot->value = modifier.value;
    }
    context.states.touched.insert(key);
    return *static_cast<const AnimationSlot*>(it->second.value.get());
}

// Notes an offset layer's value; a change inside an animation sets it moving
// from where it stands now.
void noteOffset(const m::Offset& offset, const std::string& key, EvaluationContext& context, Node& node, std::size_t layer) {
    const Point value{offset.x, offset.y};
    auto it = context.states.slots.find(key);
    if (it == context.states.slots.end() || it->second.type != typeid(OffsetSlot)) {
        auto slot = std::make_shared<OffsetSlot>();
        slot->value = value;
        it = context.states.slots.insert_or_assign(key, StateStore::Slot{typeid(OffsetSlot), slot}).first;
    }
    auto* slot = static_cast<OffsetSlot*>(it->second.value.get());
    const auto now = runtime::now();
    if (slot->value != value) {
        // An offset caught midway goes on from where it is. If it is moving from 0 to 100, stands
        // at 40 and the value returns to 0, the new movement runs from 40 to 0, without a jump to
        // 100 first. This must be read before the old movement is reset.
        const Point from = slot->moving ? slot->moving->at(now) : slot->value;
        slot->moving.reset();
        if (context.animation) slot->moving = MovingOffset{from, value, *context.animation};
        slot->value = value;
    }
    // A finished movement is dropped, so offsetOf falls back to the modifier's own value.
    if (slot->moving && !slot->moving->started.isRunning(now)) slot->moving.reset();
    if (slot->moving) node.movingOffsets.emplace(layer, *slot->moving);
    context.states.touched.insert(key);
}

}  // namespace

// The layer must be the index of an Offset modifier, since std::get throws for any other kind. A
// moving offset is computed at the time of the call, so two calls on the same node can give
// different points.
Point offsetOf(const Node& node, std::size_t layer) {
    if (auto moving = node.movingOffsets.find(layer); moving != node.movingOffsets.end())
        return moving->second.at(runtime::now());
    const auto& offset = std::get<m::Offset>(node.mods[layer]);
    return {offset.x, offset.y};
}

std::unique_ptr<Node> evaluate(const View& view, const std::string& path, std::shared_ptr<const EnvironmentValues> env,
                               std::optional<Axis> stackAxis, bool inMenu, EvaluationContext& context) {
    // Expand state and environment readers: their modifiers wrap their body's.
    std::vector<m::Modifier> mods;
    std::shared_ptr<const ViewNode> source = view.nodePointer();
    std::shared_ptr<const EnvironmentValues> outerEnv = env;
    int depth = 0;
    // Readers can nest, so this repeats until a view of another kind is reached. None of them gets
    // a node of its own; they share this path.
    while (source->kind == ViewKind::stateful || source->kind == ViewKind::environmentReader) {
        // The body's modifiers go in front because they lie inside the reader's. A reader with [C]
        // around a body with [A, B] ends as [A, B, C].
        mods.insert(mods.begin(), source->modifiers.begin(), source->modifiers.end());
        auto inner = environmentInside(source->modifiers, outerEnv);
        View body;
        if (source->kind == ViewKind::stateful) {
            const auto& stateful = std::get<props::Stateful>(source->props).body;
            // The depth tells nested readers at one path apart: two stateful views directly inside
            // each other at "p" use "p$0" and "p$1".
            std::string key = path + "$" + std::to_string(depth);
            auto it = context.states.slots.find(key);
            if (it == context.states.slots.end() || it->second.type != stateful.type) {
                it = context.states.slots.insert_or_assign(key, StateStore::Slot{stateful.type, stateful.makeSlot()}).first;
            }
            stateful.connect(it->second.value, context.stateChanged);
            context.states.touched.insert(key);
            body = stateful.body(it->second.value);
        } else {
            body = std::get<props::EnvironmentReader>(source->props).body(*inner);
        }
        // Takes shared ownership of the body's node before the local view goes away. The previous
        // source may be freed here, so references into it must not be used afterwards.
        source = body.nodePointer();
        outerEnv = inner;
        ++depth;
    }
    mods.insert(mods.begin(), source->modifiers.begin(), source->modifiers.end());

    auto node = std::make_unique<Node>();
    node->source = source;
    node->kind = source->kind;
    node->path = path;
    node->stackAxis = stackAxis;
    node->inMenu = inMenu;
    node->mods = std::move(mods);
    std::size_t n = node->mods.size();
    node->layerEnv.resize(n);
    node->decorations.resize(n);
    auto current = env;
    // With mods [A, B] and outer environment E, layer 1 gets B applied to E and layer 0 gets A
    // applied on top of that. Changes from unwrapped readers were already applied once above and
    // run again here, so a change function must bear repeated calls.
    for (std::size_t k = n; k-- > 0;) {
        current = applyEnvironment(current, node->mods[k]);
        node->layerEnv[k] = current;
    }
    node->env = current;

    // An animation modifier whose value changed animates what it wraps.
    const auto outerAnimation = context.animation;
    // This pass comes before the next one because noteOffset and the nested evaluate calls read
    // context.animation.
    for (std::size_t k = 0; k < n; ++k) {
        if (auto animated = std::get_if<m::AnimationOnValue>(&node->mods[k])) {
            bool changed = false;
            const auto& slot = noteAnimatedValue(*animated, path + "@animation" + std::to_string(k), context, changed);
            // The slot keeps its started animation until the value changes again, so later
            // evaluations without a change still pass it to the node.
            if (slot.started) node->valueAnimations.emplace(k, *slot.started);
            if (changed && slot.started) context.animation = slot.started;
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        const auto& mod = node->mods[k];
        if (auto observe = std::get_if<m::Observe>(&mod)) context.observed.push_back(observe->object);
        if (auto offset = std::get_if<m::Offset>(&mod)) noteOffset(*offset, path + "@offset" + std::to_string(k), context, *node, k);
        const View* decoration = nullptr;
        std::string tag;
        if (auto bg = std::get_if<m::Background>(&mod)) {
            decoration = &bg->view;
            tag = "/bg";
        } else if (auto ov = std::get_if<m::Overlay>(&mod)) {
            decoration = &ov->view;
            tag = "/ov";
        } else if (auto mask = std::get_if<m::Mask>(&mod)) {
            decoration = &mask->view;
            tag = "/mask";
        }
        // A decoration takes the environment at its own layer, so environment modifiers further in
        // do not reach it. The layer number in its path keeps the state of two backgrounds on one
        // view separate.
        if (decoration)
            node->decorations[k] = evaluate(*decoration, path + tag + std::to_string(k), node->layerEnv[k], std::nullopt,
                                            inMenu, context);
    }

    const auto& children = source->children;
    switch (node->kind) {
    case ViewKind::vstack:
    case ViewKind::hstack:
    case ViewKind::zstack:
        for (std::size_t i = 0; i < children.size(); ++i)
            node->children.push_back(evaluate(children[i], path + "/" + childKey(children[i], i), node->env,
                                              axisOf(node->kind), inMenu, context));
        break;
    case ViewKind::button: {
        const ButtonStyle& style = node->env->get(buttonStyleKey());
        // The style's body becomes the child in place of the bare label. It is built from the
        // innermost environment, so a style or disabled state set on the button itself counts.
        View styled = style.makeBody(ButtonConfiguration{children.front(), false, node->env->isEnabled});
        node->children.push_back(evaluate(styled, path + "/label", node->env, std::nullopt, inMenu, context));
        break;
    }
    case ViewKind::link:
        node->children.push_back(evaluate(children.front().foregroundColor(Color::link()), path + "/label", node->env,
                                          std::nullopt, inMenu, context));
        break;
    case ViewKind::toggle:
    case ViewKind::scrollView:
        node->children.push_back(evaluate(children.front(), path + "/0", node->env, std::nullopt, inMenu, context));
        break;
    case ViewKind::platformView:
        node->platformView = platformViewAt(path, node->props<props::PlatformView>().body, context);
        break;
    case ViewKind::menu:
        node->children.push_back(evaluate(children.front(), path + "/label", node->env, std::nullopt, inMenu, context));
        // The first child is the menu's label and the rest are its items, numbered from 0:
        // children[1] without an identity gets "/item0". Everything below an item is evaluated
        // with inMenu true, while the label keeps the caller's value.
        for (std::size_t i = 1; i < children.size(); ++i)
            node->children.push_back(evaluate(children[i], path + "/item" + childKey(children[i], i - 1), node->env,
                                              Axis::vertical, true, context));
        break;
    default: break;
    }
    // Siblings evaluated after this view must not pick up an animation started by its modifiers.
    context.animation = outerAnimation;
    return node;
}

}  // namespace platform::ui::tree
