/*
 * Keeps a view on screen: it evaluates the body into a node tree, lays that out, and answers
 * queries, clicks and pointer moves from it. A change sets a flag and posts one update to the main
 * executor, while most queries bring the tree up to date themselves first. An update repeats
 * evaluation, layout and queued callbacks until nothing is left or a pass limit is reached.
 * Callbacks found while walking the tree are queued, because they may change state or even destroy
 * the host. Elements handed out refer back by path, not by node, since each evaluation replaces
 * the tree.
 */
#include "platform/ui/Host.hpp"

#include "platform/reactive/Published.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/ui/Draw.hpp"
#include "platform/ui/Evaluate.hpp"
#include "platform/ui/HitTest.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/TreeDump.hpp"

#include <cmath>
#include <map>

namespace platform::ui {

namespace m = modifiers;
using tree::Node;

namespace {

template <class F>
void forEachNode(Node& node, F&& visit) {
    // The node comes before its decorations, and those before its children; callbacks queued from
    // such a walk run in this order. Decorations are indexed by modifier and null where a modifier
    // has none.
    visit(node);
    for (auto& d : node.decorations)
        if (d) forEachNode(*d, visit);
    for (auto& child : node.children) forEachNode(*child, visit);
}

void collectText(const Node& node, std::string& out) {
    if (node.kind == ViewKind::text) {
        // Parts are joined by single spaces, so a label of "Save" and "As" reads "Save As". Menu
        // items and decorations do not add to it.
        if (!out.empty()) out += " ";
        out += node.props<props::Text>().text.plainText();
    }
    for (const auto& child : node.children)
        if (!child->inMenu) collectText(*child, out);
}

// An element is the view as it stood where its identifier was given (the
// whole view without one), moved by the offsets inside that point.
Rect elementFrame(const Node& node) {
    // With {Padding, AccessibilityIdentifier, Frame} the limit becomes 1: the rectangle is that of
    // the padded view, and an offset further out would not count. Of several identifiers the
    // outermost decides.
    int limit = int(node.mods.size()) - 1;
    for (int i = limit; i >= 0; --i) {
        if (std::holds_alternative<m::AccessibilityIdentifier>(node.mods[i])) {
            limit = i;
            break;
        }
    }
    // A view without modifiers has the limit -1 and no layers, so its content rectangle is used.
    Rect frame = limit >= 0 ? node.layers[limit] : node.content;
    for (int i = limit; i >= 0; --i)
        if (std::holds_alternative<m::Offset>(node.mods[i])) {
            const Point by = tree::offsetOf(node, std::size_t(i));
            frame = frame.offsetBy(by.x, by.y);
        }
    return frame;
}

// One hiding modifier is enough, wherever it stands in the chain.
bool hidesNode(const Node& node) {
    for (const auto& mod : node.mods) {
        if (auto h = std::get_if<m::Hidden>(&mod); h && h->hidden) return true;
        if (auto o = std::get_if<m::Opacity>(&mod); o && o->value <= 0) return true;
    }
    return false;
}

bool hidesFromAccessibility(const Node& node) {
    for (const auto& mod : node.mods)
        if (auto h = std::get_if<m::AccessibilityHidden>(&mod); h && h->hidden) return true;
    return false;
}

}  // namespace

constexpr runtime::Duration kDoubleClickInterval = std::chrono::milliseconds(500);
// In points, tested on each axis on its own against the previous click.
constexpr double kClickSlop = 4;

// The state behind ViewHost. Evaluation and layout work on the flags and maps here; the maps are
// keyed by node path, often with "@" and the modifier index, so that entries can be matched
// between one tree and the next.
struct ViewHost::Impl {
    ViewHost* self = nullptr;
    Body body;
    Size size;
    EnvironmentValues environment;
    // Replaced as a whole by each evaluation, so a Node pointer must not be kept across an update.
    std::unique_ptr<Node> root;
    tree::StateStore states;
    bool needsEvaluation = true;
    bool needsLayout = true;
    bool onScreen = true;
    // Set while an update runs: a callback that queries the host then gets the tree as it stands
    // instead of starting a nested update.
    bool updating = false;
    // At most one update waits in the executor, however many changes arrive before it runs.
    bool updatePosted = false;
    int evaluations = 0;
    // Rebuilt after each evaluation from the objects it read, unlike the host's own observations
    // below, which stay as the owner set them.
    std::map<const reactive::ObservableObject*, reactive::Cancellable> treeObservations;
    std::map<const reactive::ObservableObject*, reactive::Cancellable> hostObservations;
    std::map<std::string, std::function<void()>> appeared;  // key -> its onDisappear, if any
    std::map<std::string, Size> reportedSizes;
    std::map<std::string, std::function<void(bool)>> hovered;
    // Kept between moves so that hovering can be worked out again when the layout changes under a
    // resting pointer.
    std::optional<Point> mouse;
    // The clicks counted so far by each multi-click tap gesture (by its node
    // and layer) that the platform did not count for it.
    struct ClickSeries {
        int count = 0;
        runtime::Instant last{};
        Point at{};
    };
    std::map<std::pair<std::string, int>, ClickSeries> clickSeries;
    std::function<void()> invalidationHandler;
    std::vector<std::pair<Animation, runtime::Instant>> animations;
    // The animation of the latest change since the last evaluation, which
    // carries the transitions that evaluation finds.
    std::optional<Animation> changeAnimation;
    bool hasMovingOffsets = false;
    std::map<std::string, Transition> transitionViews;  // path -> its transition, in the last tree
    std::vector<std::pair<RunningTransition, runtime::Instant>> transitions;
    std::map<std::string, std::shared_ptr<const void>> reportedPreferences;
    // Callbacks found during evaluation and layout, to be run by update() once the tree is
    // complete.
    std::vector<std::function<void()>> pending;
    // Lives exactly as long as this object. Posted work and subscriptions hold it weakly and so
    // notice when the host is gone.
    std::shared_ptr<Impl*> token = std::make_shared<Impl*>(this);

    // The returned function keeps just a weak token: called after the host is destroyed, it does
    // nothing.
    std::function<void()> changeNotifier() {
        std::weak_ptr<Impl*> weak = token;
        return [weak] {
            if (auto t = weak.lock()) (*t)->markNeedsEvaluation();
        };
    }

    void markNeedsEvaluation() {
        // The transaction is read here, at the moment of the change, because the evaluation
        // usually runs later from the executor, outside of it. Of several animated changes before
        // that evaluation, the last one sets its animation.
        if (auto animation = Transaction::current().animation) {
            animations.emplace_back(*animation, runtime::now());
            changeAnimation = *animation;
        }
        needsEvaluation = true;
        requestUpdate();
    }

    void markNeedsLayout() {
        needsLayout = true;
        requestUpdate();
    }

    void requestUpdate() {
        // Called on each request, even when an update is already posted or the tree is off screen.
        if (invalidationHandler) invalidationHandler();
        // A tree off screen waits for the next query, render or its return to
        // the screen: a closed popover need not lay out every change it sees.
        if (updatePosted || !onScreen) return;
        updatePosted = true;
        std::weak_ptr<Impl*> weak = token;
        runtime::Executor::main().post([weak] {
            if (auto t = weak.lock()) {
                Impl* impl = *t;
                t.reset();  // the host may go away during its own update
                // Cleared before the update, so that a change made while it runs can post the next
                // one. The strong token is given up just above because update() detects
                // destruction by the token expiring, which a copy held here would prevent.
                impl->updatePosted = false;
                impl->update();
            }
        });
    }

    void update() {
        if (updating) return;
        updating = true;
        // Offsets on their way move with the clock: place them where they are now.
        if (root && hasMovingOffsets) needsLayout = true;
        // A callback may destroy the host (closing its window): touch nothing after that.
        std::weak_ptr<Impl*> alive = token;
        // Callbacks can cause more work. A GeometryReader needs a second pass: the first lays out
        // content built for a zero size and queues the size report, whose callback changes state,
        // and the second evaluates with the real size. The limit stops callbacks that keep
        // changing something; what is left stays flagged.
        for (int pass = 0; pass < 16 && (needsEvaluation || needsLayout || !pending.empty()); ++pass) {
            // Evaluation goes first, since it flags a layout of the new tree, which then runs in
            // the same pass.
            if (needsEvaluation) evaluate();
            if (needsLayout) layout();
            // The list is taken out before it runs: a callback may queue more, which would
            // invalidate the loop over it. Those wait for the next pass. The clear() puts the
            // moved-from vector into a known state.
            auto callbacks = std::move(pending);
            pending.clear();
            for (auto& callback : callbacks) {
                callback();
                if (alive.expired()) return;
            }
        }
        updating = false;
    }

    void evaluate() {
        // Cleared before the body runs, so that a change made during the evaluation asks for
        // another one instead of being lost.
        needsEvaluation = false;
        ++evaluations;
        // Evaluation fills this set with the states it meets; slots missing from it afterwards
        // belong to views that left the tree.
        states.touched.clear();
        tree::EvaluationContext context{states, changeNotifier(), {}};
        if (changeAnimation) context.animation = tree::StartedAnimation{*changeAnimation, runtime::now()};
        View view = body ? body() : EmptyView();
        // The root path is the same each time, so paths below it match those of the last tree and
        // views find their states again.
        root = tree::evaluate(view, "r", std::make_shared<EnvironmentValues>(environment), std::nullopt, false, context);
        for (auto it = states.slots.begin(); it != states.slots.end();)
            it = states.touched.count(it->first) ? std::next(it) : states.slots.erase(it);
        observeTreeObjects(context.observed);
        queueAppearances();
        // Must come before the reset of changeAnimation below, which it reads to start
        // transitions.
        noteTransitions();
        queuePreferenceChanges();
        hasMovingOffsets = false;
        // Noted once here, so that update() forces a fresh layout only for trees in which
        // something is moving.
        forEachNode(*root, [this](Node& node) { hasMovingOffsets = hasMovingOffsets || !node.movingOffsets.empty(); });
        changeAnimation.reset();
        needsLayout = true;
    }

    void noteTransitions() {
        // Compares the paths with transitions now to those of the last tree: one found only now
        // starts an insertion, one found only before starts a removal. Without an animated change
        // neither starts, but the record is still replaced, or the next comparison would use an
        // outdated tree.
        std::map<std::string, Transition> now;
        forEachNode(*root, [&](Node& node) {
            if (auto t = node.findModifier<m::ViewTransition>()) now.emplace(node.path, t->transition);
        });
        if (changeAnimation) {
            auto start = runtime::now();
            for (const auto& [path, transition] : now)
                if (!transitionViews.count(path)) transitions.push_back({{path, transition, true, *changeAnimation}, start});
            for (const auto& [path, transition] : transitionViews)
                if (!now.count(path)) transitions.push_back({{path, transition, false, *changeAnimation}, start});
        }
        transitionViews = std::move(now);
    }

    // Everything reported under `key` inside `node`, below its modifier `limit`, in tree order.
    static void collectPreferences(const Node& node, std::size_t limit, const void* key,
                                   std::vector<std::shared_ptr<const void>>& out) {
        // Children report first, then this node's modifiers from the inside out, each followed by
        // its decoration. Only the starting node is cut at the limit; nodes below it count with
        // all their modifiers.
        for (const auto& child : node.children) collectPreferences(*child, child->mods.size(), key, out);
        for (std::size_t k = 0; k < limit && k < node.mods.size(); ++k) {
            // Keys are compared by address, so reporter and observer must use the same key object.
            if (auto p = std::get_if<m::Preference>(&node.mods[k]); p && p->key == key) out.push_back(p->value);
            if (node.decorations[k]) collectPreferences(*node.decorations[k], node.decorations[k]->mods.size(), key, out);
        }
    }

    void queuePreferenceChanges() {
        std::map<std::string, std::shared_ptr<const void>> now;
        forEachNode(*root, [&](Node& node) {
            for (std::size_t k = 0; k < node.mods.size(); ++k) {
                auto observer = std::get_if<m::OnPreferenceChange>(&node.mods[k]);
                if (!observer || !observer->combine) continue;
                std::vector<std::shared_ptr<const void>> values;
                // The observer's index is the limit, so a preference set outside of it on the same
                // view stays invisible to it. With nothing reported, combine gets an empty list.
                collectPreferences(node, k, observer->key, values);
                auto combined = observer->combine(values);
                std::string key = node.path + "@" + std::to_string(k);
                auto last = reportedPreferences.find(key);
                // An observer seen for the first time reports even if its value is the starting
                // one; afterwards it reports only a value that its own equality finds different.
                bool changed = last == reportedPreferences.end() || !observer->equal(last->second.get(), combined.get());
                // The shared pointer in the capture keeps the value alive until the queued call
                // runs.
                if (changed && observer->action) pending.push_back([action = observer->action, combined] { action(combined.get()); });
                now[key] = combined;
            }
        });
        reportedPreferences = std::move(now);
    }

    void observeTreeObjects(const std::vector<const reactive::ObservableObject*>& objects) {
        std::map<const reactive::ObservableObject*, reactive::Cancellable> next;
        for (const auto* object : objects) {
            // Several views may read the same object; one subscription serves them.
            if (next.count(object)) continue;
            auto it = treeObservations.find(object);
            if (it != treeObservations.end()) {
                // An existing subscription moves over instead of being made again, so an object
                // read by both trees stays observed without a gap.
                next.emplace(object, std::move(it->second));
            } else {
                auto notify = changeNotifier();
                next.emplace(object, object->objectWillChange().sink([notify](const reactive::Unit&) { notify(); }));
            }
        }
        // Subscriptions not carried over belong to objects the new tree no longer reads, and go
        // with the old map.
        treeObservations = std::move(next);
    }

    void queueAppearances() {
        // Off screen nothing appears or disappears, and the record stays as it is; setOnScreen()
        // queues the callbacks when the tree comes back.
        if (!onScreen) return;
        std::map<std::string, std::function<void()>> now;
        std::vector<std::function<void()>> appearing;
        forEachNode(*root, [&](Node& node) {
            // Leaves out this node only; the walk still goes on to those below it, and items in a
            // menu are marked themselves.
            if (node.inMenu) return;
            for (std::size_t i = 0; i < node.mods.size(); ++i) {
                // Keys only for the modifiers that need one: most views have none of them.
                const auto key = [&node, i] { return node.path + "@" + std::to_string(i); };
                if (auto a = std::get_if<m::OnAppear>(&node.mods[i])) {
                    std::string appearKey = key();
                    if (!appeared.count(appearKey) && a->action) appearing.push_back(a->action);
                    // The empty entry records that this place has appeared, so the next evaluation
                    // does not fire it again. It has no disappear action.
                    now[std::move(appearKey)] = nullptr;
                } else if (auto d = std::get_if<m::OnDisappear>(&node.mods[i])) {
                    now[key()] = d->action;
                }
            }
        });
        // The action called is the one from the last tree that held the view. Views that left get
        // their callback before new ones get theirs.
        for (auto& [key, onDisappear] : appeared)
            if (!now.count(key) && onDisappear) pending.push_back(onDisappear);
        for (auto& action : appearing) pending.push_back(action);
        appeared = std::move(now);
    }

    void layout() {
        needsLayout = false;
        if (!root) return;
        tree::clearMeasurements(*root);
        Size fit = tree::measure(*root, ProposedSize::of(size));
        // Centres the tree in the host: in a width of 100, content 60 wide starts at 20, and
        // content 140 wide starts at -20 and overflows equally on both sides.
        tree::place(*root, {(size.width - fit.width) / 2, (size.height - fit.height) / 2, fit.width, fit.height});
        // Only views still in the tree keep their last size: one that left and
        // came back at the same place is a new view and reports its size again.
        std::map<std::string, Size> sizes;
        forEachNode(*root, [&](Node& node) {
            for (std::size_t i = 0; i < node.mods.size(); ++i) {
                if (auto frame = std::get_if<m::OnLayout>(&node.mods[i]); frame && frame->action) {
                    // Called after each layout, even when the rectangle is unchanged, in contrast
                    // to the size report below.
                    pending.push_back([action = frame->action, r = node.layers[i]] { action(r); });
                    continue;
                }
                auto report = std::get_if<m::OnSizeChange>(&node.mods[i]);
                if (!report || !report->action) continue;
                std::string key = node.path + "@" + std::to_string(i);
                Size s = node.layers[i].size();
                sizes[key] = s;
                auto it = reportedSizes.find(key);
                // An unchanged size stays silent. This is what lets a view that stores its
                // reported size in state come to rest, instead of causing one evaluation after
                // another.
                if (it != reportedSizes.end() && it->second == s) continue;
                pending.push_back([action = report->action, s] { action(s); });
            }
        });
        reportedSizes = std::move(sizes);
        // Views may have moved under a resting pointer. The raw pointer in the capture holds
        // because update() stops running callbacks once the host is gone.
        if (mouse) pending.push_back([this] { deliverHover(mouse); });
    }

    void deliverHover(std::optional<Point> point) {
        // Compares the regions under the pointer now with those hovered before: keys that are gone
        // get false, new ones get true, and the rest hear nothing. No point at all leaves
        // everything.
        std::map<std::string, std::function<void(bool)>> inside;
        if (point && root)
            for (auto& region : tree::hoverRegions(*root, *point)) inside[region.key] = region.action;
        std::vector<std::function<void()>> calls;
        for (auto& [key, action] : hovered)
            if (!inside.count(key) && action) calls.push_back([action] { action(false); });
        for (auto& [key, action] : inside)
            if (!hovered.count(key) && action) calls.push_back([action] { action(true); });
        // The record is updated before the calls, which work on local copies, since an action may
        // bring on another hover delivery or destroy the host.
        hovered = std::move(inside);
        for (auto& call : calls) call();
    }

    Element makeElement(Node& node, bool hiddenAbove, bool accessibilityHiddenAbove) {
        Element e;
        e.host = self;
        e.kind = node.kind;
        e.path = node.path;
        e.frame = elementFrame(node);
        e.isEnabled = node.env->isEnabled;
        // The caller passes what lies above; the node's own modifiers are added here.
        e.isHidden = hiddenAbove || hidesNode(node);
        e.isAccessibilityHidden = accessibilityHiddenAbove || hidesFromAccessibility(node);
        e.inMenu = node.inMenu;
        // A text gives its own words, a control those of its label, which is its first child and
        // must exist.
        if (node.kind == ViewKind::text) e.text = node.props<props::Text>().text.plainText();
        else if (node.kind == ViewKind::button || node.kind == ViewKind::link || node.kind == ViewKind::toggle || node.kind == ViewKind::menu)
            collectText(*node.children.front(), e.text);
        if (auto id = node.findModifier<m::AccessibilityIdentifier>()) e.identifier = id->identifier;
        // An explicit label wins; without one the visible text serves, and with neither the label
        // stays unset.
        if (auto label = node.findModifier<m::AccessibilityLabel>()) e.label = label->label;
        else if (!e.text.empty()) e.label = e.text;
        if (auto value = node.findModifier<m::AccessibilityValue>()) e.value = value->value;
        else if (node.kind == ViewKind::toggle) e.value = node.props<props::Toggle>().isOn.get() ? "1" : "0";
        if (auto help = node.findModifier<m::Help>()) e.help = help->text;
        e.isTappable = node.kind == ViewKind::button || node.kind == ViewKind::toggle || node.kind == ViewKind::link ||
                       node.kind == ViewKind::menu || node.findModifier<m::OnTap>() != nullptr;
        e.isHoverable = node.findModifier<m::OnHover>() != nullptr;
        if (node.kind == ViewKind::image) e.imageName = node.props<props::Image>().name;
        if (node.kind == ViewKind::link) e.url = node.props<props::Link>().url;
        // Of several links in a text, the first one becomes the element's address.
        if (node.kind == ViewKind::text)
            for (const auto& run : node.props<props::Text>().text.runs())
                if (run.link && !e.url) e.url = run.link;
        return e;
    }

    void collectElements(Node& node, bool hiddenAbove, bool accessibilityHiddenAbove, std::vector<Element>& out) {
        bool hidden = hiddenAbove || hidesNode(node);
        bool accessibilityHidden = accessibilityHiddenAbove || hidesFromAccessibility(node);
        // Gets the flags from above, not the combined ones, because makeElement() adds the node's
        // own. The node goes in before its decorations and children, which fixes the order of
        // search results.
        out.push_back(makeElement(node, hiddenAbove, accessibilityHiddenAbove));
        // A mask is drawn into its view, not shown as a view of its own.
        for (std::size_t k = 0; k < node.decorations.size(); ++k)
            if (node.decorations[k] && !std::holds_alternative<m::Mask>(node.mods[k]))
                collectElements(*node.decorations[k], hidden, accessibilityHidden, out);
        for (auto& child : node.children) collectElements(*child, hidden, accessibilityHidden, out);
    }

    // Searches the tree depth first for the exact path; null when the view has left the tree since
    // the path was noted.
    Node* findNode(Node& node, const std::string& path) {
        if (node.path == path) return &node;
        for (auto& d : node.decorations)
            if (d)
                if (auto found = findNode(*d, path)) return found;
        for (auto& child : node.children)
            if (auto found = findNode(*child, path)) return found;
        return nullptr;
    }

    bool openURL(const EnvironmentValues& env, const std::string& url) {
        // False also when nobody is set to open links, which lets a click on a text link go on to
        // the ordinary handlers.
        if (!env.isEnabled || !env.openURL) return false;
        return env.openURL(url);
    }

    // Runs a control's own action; answers whether it acted.
    bool runControl(Node& node) {
        if (!node.env->isEnabled) return false;
        switch (node.kind) {
        case ViewKind::button: {
            // Works on a copy: the action may replace the tree or destroy the host, and with it
            // the node that owns the function. A button without an action still counts as having
            // acted.
            auto action = node.props<props::Button>().action;
            if (action) action();
            return true;
        }
        case ViewKind::toggle: {
            // Copied for the same reason as a button's action, as setting it may run arbitrary
            // code.
            auto binding = node.props<props::Toggle>().isOn;
            binding.set(!binding.get());
            return true;
        }
        case ViewKind::link: return openURL(*node.env, node.props<props::Link>().url);
        case ViewKind::menu: return true;  // opens its items; they are acted on through activate()
        default: return false;
        }
    }
};

// Nothing is evaluated here. The first update or query builds the tree, so the body is not called
// during construction.
ViewHost::ViewHost(Body body, Size size, EnvironmentValues environment) : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    impl_->body = std::move(body);
    impl_->size = size;
    impl_->environment = std::move(environment);
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
ViewHost::~ViewHost() = default;

void ViewHost::setBody(Body body) {
    impl_->body = std::move(body);
    impl_->markNeedsEvaluation();
}

void ViewHost::setSize(Size size) {
    if (size == impl_->size) return;
    impl_->size = size;
    // The body does not see the host's size directly, so a new size needs a layout but no
    // evaluation by itself.
    impl_->markNeedsLayout();
}

Size ViewHost::size() const { return impl_->size; }

// Measures without placing, so the host's size and the positions in the tree stay as they were.
Size ViewHost::fittingSize(ProposedSize proposal) {
    update();
    return impl_->root ? tree::measure(*impl_->root, proposal) : Size{};
}

Size ViewHost::sizeToFit() {
    Size s = fittingSize();
    // Only flags the layout; the tree is placed at the new size by the next update.
    setSize(s);
    return s;
}

const EnvironmentValues& ViewHost::environment() const { return impl_->environment; }

void ViewHost::setEnvironment(EnvironmentValues environment) {
    impl_->environment = std::move(environment);
    impl_->markNeedsEvaluation();
}

void ViewHost::setColorScheme(ColorScheme scheme) {
    impl_->environment.colorScheme = scheme;
    impl_->markNeedsEvaluation();
}

void ViewHost::observe(const reactive::ObservableObject& object) {
    auto notify = impl_->changeNotifier();
    // Observing the same object again replaces its entry, so it does not pile up notifications.
    impl_->hostObservations[&object] = object.objectWillChange().sink([notify](const reactive::Unit&) { notify(); });
}

void ViewHost::invalidate() { impl_->markNeedsEvaluation(); }

void ViewHost::setOnScreen(bool onScreen) {
    Impl& impl = *impl_;
    if (impl.onScreen == onScreen) return;
    impl.onScreen = onScreen;
    // A tree not evaluated yet appears when it is first evaluated.
    if (!impl.root) {
        // The first evaluation queues the appearances itself. Going off screen before it leaves
        // nothing to report.
        if (onScreen) impl.update();
        return;
    }
    if (!onScreen) {
        // Every view on screen disappears at once. With the record cleared, coming back fires the
        // appear actions again.
        for (auto& [key, onDisappear] : impl.appeared)
            if (onDisappear) impl.pending.push_back(onDisappear);
        impl.appeared.clear();
    } else if (!impl.needsEvaluation) {
        // If an evaluation is due, it queues the appearances for the new tree, and queueing them
        // here would use the outdated one.
        impl.queueAppearances();
    }
    // Runs at once even when going off screen, as no posted update would deliver the queued
    // disappear callbacks there.
    impl.update();
}

bool ViewHost::isOnScreen() const { return impl_->onScreen; }
void ViewHost::update() { impl_->update(); }
int ViewHost::bodyEvaluationCount() const { return impl_->evaluations; }
void ViewHost::setInvalidationHandler(std::function<void()> handler) { impl_->invalidationHandler = std::move(handler); }

std::vector<Animation> ViewHost::runningAnimations() const {
    std::vector<Animation> running;
    auto now = runtime::now();
    // Joins two sources: animations started by changes to the host, and those that
    // animation-on-value layers keep in their state slots.
    for (const auto& [animation, start] : impl_->animations)
        if (now - start < animation.totalDuration()) running.push_back(animation);
    for (const auto& [key, slot] : impl_->states.slots) {
        // Slots hold values of many types behind void pointers, so the type must be checked before
        // the cast below.
        if (slot.type != typeid(tree::AnimationSlot)) continue;
        const auto& started = static_cast<const tree::AnimationSlot*>(slot.value.get())->started;
        if (started && started->isRunning(now)) running.push_back(started->animation);
    }
    return running;
}

std::vector<RunningTransition> ViewHost::runningTransitions() const {
    std::vector<RunningTransition> running;
    auto now = runtime::now();
    for (const auto& [transition, start] : impl_->transitions)
        if (now - start < transition.animation.totalDuration()) running.push_back(transition);
    return running;
}

// The elements are snapshots: texts, frames and flags do not follow later changes, while the path
// can still be used to reach the view.
std::vector<Element> ViewHost::elements() {
    update();
    std::vector<Element> out;
    if (impl_->root) impl_->collectElements(*impl_->root, false, false, out);
    return out;
}

std::vector<Element> ViewHost::findAll(const Query& q) {
    // Conditions that are set must all hold, and an empty query matches every element. The two
    // text conditions look at the visible text, not at the label.
    std::vector<Element> found;
    for (auto& e : elements()) {
        if (q.identifier && e.identifier != *q.identifier) continue;
        if (q.label && e.label != *q.label) continue;
        if (q.text && e.text != *q.text) continue;
        if (q.textContains && e.text.find(*q.textContains) == std::string::npos) continue;
        if (q.kind && e.kind != *q.kind) continue;
        found.push_back(std::move(e));
    }
    return found;
}

std::optional<Element> ViewHost::find(const Query& query) {
    auto all = findAll(query);
    if (all.empty()) return std::nullopt;
    // The first in tree order, so a container comes before what it holds when both match.
    return all.front();
}

std::optional<Element> ViewHost::hitTest(Point point) {
    update();
    if (!impl_->root) return std::nullopt;
    auto result = tree::hitTest(*impl_->root, point);
    // A point over a view that handles no click gives nothing, even though something is drawn
    // there.
    if (result.handlers.empty()) return std::nullopt;
    return impl_->makeElement(*result.handlers.front().node, false, false);
}

void ViewHost::mouseMoved(Point point) {
    // Brings the tree up to date first, so the regions compared are those on screen now.
    update();
    impl_->mouse = point;
    impl_->deliverHover(point);
}

void ViewHost::mouseExited() {
    // Forgetting the point comes first, or the next layout would bring the hover back.
    impl_->mouse.reset();
    impl_->deliverHover(std::nullopt);
}

std::optional<Point> ViewHost::mouseLocation() const { return impl_->mouse; }

bool ViewHost::click(Point point, int count) {
    update();
    if (!impl_->root) return false;
    auto result = tree::hitTest(*impl_->root, point);
    // A link inside a text takes a single click before the handlers around it. If it cannot be
    // opened, the click goes on to them.
    if (result.textLink && count == 1 && result.textLinkEnv) {
        if (impl_->openURL(*result.textLinkEnv, *result.textLink)) return true;
    }
    // Goes from the inside out and skips taps of another count: for a double tap inside a single
    // tap, one click passes the inner handler and runs the outer one.
    for (const auto& handler : result.handlers) {
        if (handler.kind == tree::ClickHandler::Kind::tap && handler.count != count) {
            // A gesture of more clicks than a double click: single clicks
            // within the double-click interval and a few points apart make one
            // series; the n-th fires it and the next click starts a new one.
            // (Double clicks come counted by the platform.)
            if (count != 1 || handler.count < 3 || !handler.enabled) continue;
            // Keyed by path and layer, so the series survives the evaluations that its clicks may
            // cause in between.
            auto& series = impl_->clickSeries[{handler.node->path, handler.layer}];
            const auto now = runtime::now();
            // Time and distance are measured from the previous click, not the first: clicks at 0,
            // 300 and 600 ms count 1, 2 and 3 and fire a triple tap, while a pause of 600 ms
            // starts again at 1.
            const bool continues = series.count > 0 && now - series.last <= kDoubleClickInterval &&
                                   std::abs(point.x - series.at.x) <= kClickSlop &&
                                   std::abs(point.y - series.at.y) <= kClickSlop;
            series.count = continues ? series.count + 1 : 1;
            series.last = now;
            series.at = point;
            // While the series is incomplete the click is not used up and may reach a handler
            // further out.
            if (series.count < handler.count) continue;
            series.count = 0;
        }
        if (!handler.enabled) return false;  // a disabled control swallows the click
        if (handler.kind == tree::ClickHandler::Kind::tap) {
            // A copy, since the action may do away with the node that holds it.
            auto action = std::get<m::OnTap>(handler.node->mods[handler.layer]).action;
            if (action) action();
            return true;
        }
        return impl_->runControl(*handler.node);
    }
    return false;
}

// Finds the view by its path and acts without a hit test, which is how menu items are reached, as
// they have no place on screen. A view that is no control, or whose control did not act, falls
// back to its tap gesture whatever its click count.
bool ViewHost::activate(const Element& element) {
    update();
    if (!impl_->root) return false;
    Node* node = impl_->findNode(*impl_->root, element.path);
    if (!node) return false;
    if (impl_->runControl(*node)) return true;
    auto tap = node->findModifier<m::OnTap>();
    if (!tap || !node->env->isEnabled) return false;
    auto action = tap->action;
    if (action) action();
    return true;
}

std::string ViewHost::dump() {
    update();
    // An empty string stands for a host that has no tree.
    return impl_->root ? tree::dump(*impl_->root) : std::string();
}

Bitmap ViewHost::render(double scale) {
    update();
    if (!impl_->root) return {};
    return render::drawTree(*impl_->root, impl_->size, scale);
}

bool ViewHost::writePNG(const std::string& path, double scale) { return render(scale).writePNG(path); }

bool Element::tap(int count) const {
    if (!host) return false;
    // Other elements are clicked at their centre through the normal hit test, so a view lying on
    // top takes the click instead.
    if (inMenu) return host->activate(*this);
    return host->click(frame.center(), count);
}

void Element::hover() const {
    if (host) host->mouseMoved(frame.center());
}

bool Element::isTruncated() const { return host && host->isTruncated(*this); }

bool ViewHost::isTruncated(const Element& element) {
    // Answers from the last layout without updating first, so after a change it describes the text
    // as last placed.
    if (!impl_->root || element.kind != ViewKind::text) return false;
    const Node* node = impl_->findNode(*impl_->root, element.path);
    // The kind is checked again because another view may by now stand at the same path, and
    // reading text properties from it would be wrong.
    if (!node || node->kind != ViewKind::text) return false;
    return text::isTruncated(node->props<props::Text>().text, *node->env, node->content);
}

bool Element::openLink(const std::string& link) const {
    if (!host) return false;
    // Takes the host's environment, not the one at the text, while the enabled flag comes from the
    // element's snapshot. The copy keeps the opener alive during the call.
    auto env = host->environment();
    if (!isEnabled || !env.openURL) return false;
    return env.openURL(link);
}

}  // namespace platform::ui
