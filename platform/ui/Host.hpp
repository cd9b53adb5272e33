#pragma once

#include "platform/ui/Render.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::reactive {
class ObservableObject;
}

namespace platform::ui {

class ViewHost;

// A laid-out element as a test or a window sees it: a snapshot taken from
// the host's last layout. Acting on it goes through the host's hit testing,
// so covered, hidden and disabled elements behave as on screen.
struct Element {
    ViewKind kind = ViewKind::empty;
    std::string path;  // structural identity, e.g. "0/1/2" or "0/#row-3"
    Rect frame;        // in host coordinates: the view as it stood where its identifier was given
    std::string text;  // the plain text of a text, or of a button's / link's label
    std::string identifier, label, value, help;
    bool isEnabled = true;
    bool isHidden = false;
    bool isAccessibilityHidden = false;  // left out of the accessibility tree, by itself or a container
    bool isTappable = false;  // a button, toggle, link, menu or tap gesture
    bool isHoverable = false;
    bool inMenu = false;      // an item of a menu: acted on directly, not by position
    std::string imageName;    // images
    std::optional<std::string> url;  // links

    // A click of `count` at the centre; answers whether something took it.
    bool tap(int count = 1) const;
    // Moves the pointer to the centre (hover events fire for what is under it).
    void hover() const;
    // Opens the link of a text run or a link view through the environment's openURL.
    bool openLink(const std::string& url) const;
    // A text drawn cut short, ending in an ellipsis.
    bool isTruncated() const;

    ViewHost* host = nullptr;
};

// How to find an element: every given field must match (text as a whole).
struct Query {
    std::optional<std::string> identifier, label, text, textContains;
    std::optional<ViewKind> kind;
    static Query byIdentifier(std::string id) { Query q; q.identifier = std::move(id); return q; }
    static Query byLabel(std::string l) { Query q; q.label = std::move(l); return q; }
    static Query byText(std::string t) { Query q; q.text = std::move(t); return q; }
    static Query byKind(ViewKind k) { Query q; q.kind = k; return q; }
};

// Hosts a root view: evaluates its body, keeps view state, lays it out for a
// size, and answers queries, hit tests, events and renders. Main thread only.
//
// The body is evaluated again when a state the tree declares is set, when an
// observed object announces a change, or on `invalidate()`. Evaluation is
// lazy (the next query, layout or render) and is also posted to the main
// executor so that hosts shown on screen refresh on their own (a host off
// screen refreshes when it is queried or comes back); the invalidation
// handler tells a window to redraw.
class ViewHost {
public:
    using Body = std::function<View()>;

    explicit ViewHost(Body body, Size size = {}, EnvironmentValues environment = {});
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    void setBody(Body body);
    void setSize(Size size);
    Size size() const;
    // The root's size for `proposal` (ideal size when unspecified).
    Size fittingSize(ProposedSize proposal = ProposedSize::unspecified());
    // Resizes the host to its fitting size and answers it.
    Size sizeToFit();

    const EnvironmentValues& environment() const;
    void setEnvironment(EnvironmentValues environment);
    void setColorScheme(ColorScheme scheme);

    void observe(const reactive::ObservableObject& object);
    void invalidate();
    // Whether the tree is on screen (true unless told otherwise). A hosting
    // view follows its window: ordered out, every view that appeared
    // disappears; ordered front again, the tree's views appear anew and
    // what changed meanwhile is evaluated. While off screen the body is
    // evaluated only for a query or a render, and nothing appears.
    void setOnScreen(bool onScreen);
    bool isOnScreen() const;
    // Evaluates and lays out now if anything changed.
    void update();
    int bodyEvaluationCount() const;
    // Told at once when the host needs to be drawn again. Observed objects
    // announce a change before they store it, so redraw on a later pass
    // rather than updating from inside the handler.
    void setInvalidationHandler(std::function<void()> handler);
    // Animations still running on the clock: those of state changes under
    // withAnimation, and those that a changed value started at its place
    // (until the next change there or until the view leaves the tree, which
    // is how one repeated forever ends).
    std::vector<Animation> runningAnimations() const;
    bool isAnimating() const { return !runningAnimations().empty(); }
    // Views with a transition inserted or removed by an animated change, while it runs.
    std::vector<RunningTransition> runningTransitions() const;

    // Queries (after update()).
    std::vector<Element> findAll(const Query& query);
    std::optional<Element> find(const Query& query);
    std::optional<Element> find(const std::string& identifier) { return find(Query::byIdentifier(identifier)); }
    std::optional<Element> findText(const std::string& text) { return find(Query::byText(text)); }
    std::optional<Element> findLabel(const std::string& label) { return find(Query::byLabel(label)); }
    std::vector<Element> elements();  // every element, tree order
    // Whether a text element is drawn cut short (after update()).
    bool isTruncated(const Element& element);
    // The topmost element under `point` that takes clicks, if any.
    std::optional<Element> hitTest(Point point);

    // Events.
    void mouseMoved(Point point);
    void mouseExited();
    std::optional<Point> mouseLocation() const;
    // A click of `count`; answers whether a handler took it.
    bool click(Point point, int count = 1);
    // Acts on an element that has no place on screen (a menu item).
    bool activate(const Element& element);

    // "VStack [0,0 200x80]" lines, indented by depth, with content and modifiers.
    std::string dump();

    Bitmap render(double scale = 1);
    bool writePNG(const std::string& path, double scale = 1);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::ui
