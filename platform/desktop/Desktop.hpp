#pragma once

// The simulated desktop: the other applications with their windows and
// accessibility trees, the focused application and element, edits that really
// change the focused element's text, and the requests that the accessibility
// layer sends to those applications.
//
// Tests make one `Desktop desktop;` (it installs itself for its lifetime, like
// the test loop); everything else reaches it through Desktop::current().

#include "platform/appkit/Event.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/desktop/AttributeValue.hpp"
#include "platform/desktop/Fault.hpp"
#include "platform/desktop/Node.hpp"
#include "platform/reactive/Cancellable.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::appkit {
class RunningApplication;
class Window;
struct Image;
}

namespace platform::desktop {

struct RunningApplication {
    ProcessId pid = 0;
    std::string bundleIdentifier;
    std::string name;
    bool isActive = false;
};

class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The installed desktop, or the process's own when none is installed.
    static Desktop& current();
    // Distinguishes desktops, so that handles to another desktop's elements
    // are recognised as gone.
    std::uint64_t serial() const { return serial_; }

    // ---- applications and windows -------------------------------------------
    // The first application while nothing is frontmost becomes frontmost.
    ProcessId addApplication(ApplicationSpec spec);
    NodeId addWindow(ProcessId pid, WindowSpec spec);
    // Announces "AXLayoutChanged" on the parent.
    NodeId addElement(NodeId parent, ElementSpec spec);
    // The element and its subtree are gone; handles to them turn invalid.
    // Announces "AXUIElementDestroyed" and "AXLayoutChanged" on the parent.
    void removeElement(NodeId node);
    void terminate(ProcessId pid);
    // An application added as still launching announces its launch now.
    void finishLaunching(ProcessId pid);
    void setHidden(ProcessId pid, bool hidden);
    // The workspace's object for the application (one per process).
    std::shared_ptr<appkit::RunningApplication> runningApplication(ProcessId pid) const;
    // An application installed at `bundleURL` that is not running: the
    // workspace's openApplication there, or an address of a scheme it opens,
    // starts it with `launch` (which adds it and answers its process id).
    using Launcher = std::function<ProcessId(Desktop&)>;
    void addInstalledApplication(const std::string& bundleURL, Launcher launch);
    // An application's icon from its PNG file, at 32 x 32 points.
    static appkit::Image applicationIcon(const std::filesystem::path& pngFile);

    std::vector<RunningApplication> runningApplications() const;
    std::optional<ProcessId> pidForBundleIdentifier(std::string_view bundleIdentifier) const;
    std::optional<std::string> bundleIdentifier(ProcessId pid) const;
    std::vector<NodeId> windows(ProcessId pid) const;
    // The first element of the application with this fixture name.
    std::optional<NodeId> find(ProcessId pid, std::string_view name) const;
    std::optional<Node> node(NodeId node) const;

    // ---- focus ----------------------------------------------------------------
    std::optional<ProcessId> frontmostApplication() const;
    void activate(ProcessId pid);
    // Focuses the element and activates its application. Without `announce`
    // the application moves its focus without telling, as some do between
    // their own containers.
    void focus(NodeId node, bool announce = true);
    void clearFocus(ProcessId pid);
    std::optional<NodeId> focusedElement(ProcessId pid) const;
    // The focused element of the frontmost application.
    std::optional<NodeId> focusedElement() const;

    // ---- edits (each announces what changed) ----------------------------------
    // A text element's value; an editor of a web runtime's text in its range space.
    std::u16string text(NodeId node) const;
    std::optional<TextRange> selectedRange(NodeId node) const;
    void setValue(NodeId node, std::u16string text);
    void setSelectedRange(NodeId node, TextRange range);
    // Replaces the focused element's selection with `text`, as typing or a
    // paste would; the caret ends after it. A web area or an editor whose text
    // is held by the static texts below it edits those (README). False when
    // no such element has focus.
    bool insertText(std::u16string_view text);
    // Deletes the selection, or else the user-perceived character before the caret.
    bool deleteBackward();
    // A key press that reached the frontmost simulated application, as a text
    // view handles it: a Unicode string goes over the selection, Delete
    // deletes backward, Command-A selects the whole text, Command-V pastes
    // the general pasteboard's plain text, Left and Right move the caret by
    // one character (with Shift they extend the selection), anything else
    // changes no text.
    void applyKeyDown(std::uint16_t keyCode, std::uint64_t modifierFlags, std::u16string_view text);
    // Command-C copies the focused element's selection after `delay` on the
    // main loop (0, the default: at once); none: the application never copies.
    void setCopyDelay(ProcessId pid, std::optional<std::chrono::nanoseconds> delay);
    // Stores an attribute as the application will answer it, without announcing.
    void setAttribute(NodeId node, std::string attribute, AttributeValue value);
    void setFrame(NodeId node, Rect frame);
    // Windows move with their content.
    void moveWindow(NodeId window, Point origin);
    void resizeWindow(NodeId window, Size size);
    void setMinimized(NodeId window, bool minimized);
    // Brings the window to the front of its application: it becomes main and
    // focused, and the focus moves into it (to the element last focused there,
    // else the window). Announces "AXMainWindowChanged" and what else changed.
    void raiseWindow(NodeId window);
    // "AXLayoutChanged" on the element, as an application reports a relayout.
    void announceLayoutChanged(NodeId node);
    void setWindowTitle(NodeId window, std::u16string title);
    // The element's text laid out in its frame; shared and kept until the
    // text, frame or layout style changes, so repeated geometry queries on a
    // long text don't lay it out again each time.
    std::shared_ptr<const TextLayout> layout(NodeId node) const;

    // ---- notifications --------------------------------------------------------
    using Listener = std::function<void(const Notification&)>;
    using ListenerId = std::uint64_t;
    // Listeners are called synchronously, on the thread that made the change.
    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);

    // ---- requests (what the accessibility layer asks) --------------------------
    bool exists(const ElementLink& element) const;
    Answer read(const ElementLink& element, std::string_view attribute);
    // One request for all names; a failure of the whole request is returned as
    // the status, per-attribute failures as error entries.
    struct MultipleAnswer {
        Status status = Status::success;
        std::vector<Answer> answers;
    };
    MultipleAnswer readMultiple(const ElementLink& element, const std::vector<std::string>& attributes);
    Answer readParameterized(const ElementLink& element, std::string_view attribute, const AttributeValue& parameter);
    Status write(const ElementLink& element, std::string_view attribute, const AttributeValue& value);
    Answer isSettable(const ElementLink& element, std::string_view attribute);
    struct NamesAnswer {
        Status status = Status::success;
        std::vector<std::string> names;
    };
    NamesAnswer attributeNames(const ElementLink& element);
    NamesAnswer parameterizedAttributeNames(const ElementLink& element);
    // The window-server number of the element's window.
    Answer windowNumber(const ElementLink& element);
    // The actions the element lists; "AXCancel" on a popover closes it.
    NamesAnswer actionNames(const ElementLink& element);
    Status performAction(const ElementLink& element, std::string_view action);

    // The request names of faults that are not attributes.
    static constexpr std::string_view kWindowNumberRequest = "_AXUIElementGetWindow";
    static constexpr std::string_view kAttributeNamesRequest = "AXAttributeNames";

    // ---- fault injection and request counting ---------------------------------
    // `attribute` "*" stands for every request to the element; an action's
    // name faults that action.
    void injectFault(NodeId node, std::string attribute, Fault fault);
    void injectFault(const ElementLink& element, std::string attribute, Fault fault);
    void clearFaults();
    // Requests served (each one a round trip to another process).
    std::uint64_t requestCount() const;
    std::uint64_t requestCount(std::string_view attribute) const;
    void resetRequestCount();

    // ---- input -----------------------------------------------------------------
    // What the user does, at points of the global screen (top-left origin);
    // the pointer follows. A mouse event over one of this application's visible
    // windows that takes mouse events, or a key event while this application is
    // active, goes to its local monitors and then to that window; otherwise the
    // simulated application under the pointer (for keys, the frontmost one)
    // gets it and every global monitor sees it. A click does not activate a
    // simulated application by itself.
    struct InputRecipient {
        bool thisApplication = false;
        std::optional<ProcessId> application;
        friend bool operator==(const InputRecipient&, const InputRecipient&) = default;
    };
    InputRecipient postMouseDown(Point at, int clickCount = 1);
    InputRecipient postMouseUp(Point at, int clickCount = 1);
    InputRecipient postMouseMoved(Point to);
    InputRecipient postMouseDragged(Point to);
    InputRecipient postKeyDown(std::uint16_t keyCode, std::uint64_t modifierFlags = 0, std::string characters = {});
    InputRecipient postKeyUp(std::uint16_t keyCode, std::uint64_t modifierFlags = 0, std::string characters = {});
    InputRecipient postFlagsChanged(std::uint64_t modifierFlags);
    // At the pointer. A simulated application under the pointer moves the
    // content of its innermost scroll area there (the frames of the area's
    // descendants but its scroll bars) by the deltas, announcing nothing, as
    // applications do.
    InputRecipient postScrollWheel(double deltaX, double deltaY);
    // The simulated application whose window is frontmost under the point.
    std::optional<ProcessId> applicationAt(Point point) const;

    // ---- request hooks ----------------------------------------------------------
    // Runs `hook` whenever the element is asked for (any attribute, or only
    // `attribute`; a multiple-attribute request that names it counts), before
    // the answer is made, so a test can act in the middle of a walk: cancel the
    // walk's task, or change the tree. Hooks do not run for the requests a hook
    // makes itself.
    using RequestHook = std::function<void()>;
    using RequestHookId = std::uint64_t;
    RequestHookId onRequest(NodeId node, std::optional<std::string> attribute, RequestHook hook);
    void removeRequestHook(RequestHookId id);

    // ---- window server --------------------------------------------------------
    // The window list as the window server gives it: one dictionary per window,
    // front to back, followed by the extra entries.
    std::optional<nlohmann::json> windowList(bool onScreenOnly) const;
    // An entry served as given, well-formed or not (tests of malformed lists).
    void addWindowListEntry(nlohmann::json entry);
    // No list at all.
    void setWindowListAvailable(bool available);

private:
    Node* findNode(NodeId node);
    const Node* findNode(NodeId node) const;
    Application* findApplication(ProcessId pid);
    const Application* findApplication(ProcessId pid) const;
    NodeId makeNode(ProcessId pid, NodeId parent, ElementSpec spec);
    void removeSubtree(NodeId node);
    void announce(std::string name, ElementLink element);
    void offsetSubtree(NodeId node, double dx, double dy);
    // The innermost scroll area of the application's windows holding the point.
    const Node* scrollAreaAt(ProcessId pid, Point point) const;
    void scrollContent(ProcessId pid, Point at, double dx, double dy);
    // The innermost element with text of the application's windows holding the point.
    std::optional<NodeId> textElementAt(ProcessId pid, Point point) const;
    // A press over text anchors a selection, a drag selects from the anchor to
    // the pointer, the release ends it.
    void followTextDrag(appkit::EventType type, std::optional<ProcessId> recipient, Point at);
    std::optional<Fault> faultFor(const ElementLink& element, std::string_view attribute) const;
    void count(std::string_view request);
    void announceLayoutChanged(const Node& parent);
    void onWorkspaceActivated(const std::shared_ptr<appkit::RunningApplication>& application);
    void onWorkspaceTerminated(const std::shared_ptr<appkit::RunningApplication>& application);
    void forgetApplication(ProcessId pid);
    void launchInstalled(const std::string& bundleURL, bool activates);
    // Pressing a trust switch turns the process's accessibility trust over.
    void pressTrustSwitch(const Node& node);
    // The trust switch of the application's windows under the point.
    const Node* trustSwitchAt(ProcessId pid, Point point) const;
    std::optional<ProcessId> pidOf(const appkit::RunningApplication* application) const;
    // The applications as their windows are stacked: the frontmost first.
    std::vector<ProcessId> frontToBack() const;
    InputRecipient post(appkit::Event event);
    // Tells this application's windows that the pointer left one and entered another.
    void trackPointerWindow(appkit::Window* under, const appkit::Event& event);

    void runRequestHooks(const ElementLink& element, const std::vector<std::string>& attributes);
    // Request serving (DesktopRequests.cpp), called with the lock held.
    Answer serve(const ElementLink& element, std::string_view attribute) const;
    Answer serveApplication(const Application& application, std::string_view attribute) const;
    Answer serveNode(const Node& node, std::string_view attribute) const;
    Answer serveParameterized(const Node& node, std::string_view attribute, const AttributeValue& parameter) const;
    Status apply(const ElementLink& element, std::string_view attribute, const AttributeValue& value, bool dryRun);
    std::vector<std::string> namesOf(const ElementLink& element) const;
    std::vector<std::string> parameterizedNamesOf(const ElementLink& element) const;
    ElementLink linkOf(const Node& node) const { return {node.pid, node.id}; }
    const Node* windowOf(const Node& node) const;
    struct Segment {
        const Node* node;
        std::int64_t offset;
        std::int64_t length;
        // An editor's empty paragraph, which stands for one line feed.
        bool emptyParagraph = false;
        // An editor's image: a caret stop that its range space does not count.
        bool object = false;
        // A widget whose hidden text stands in the editor's text.
        bool hidden = false;
    };
    // The static texts of a web area or an editor, laid end to end: the web
    // area's marker index space, the editor's caret stops (where an empty
    // paragraph counts as a line feed and an image as one stop).
    std::vector<Segment> segmentsOf(const Node& container) const;
    bool isEmptyParagraph(const Node& node, const Node& editor) const;
    // A segment's text: a static text's, a widget's hidden text, a line feed
    // for an empty paragraph, U+FFFC for an image.
    static std::u16string segmentText(const Segment& segment);
    std::u16string containerText(const Node& container) const;
    // An editor's selection between its caret stops and its range space: a
    // caret stands before the images at its offset, a selected range holds
    // only the images strictly inside it.
    TextRange toRangeSpace(const Node& editor, TextRange stops) const;
    TextRange toCaretStops(const Node& editor, TextRange range) const;
    // Edits (DesktopEditing.cpp), called with the lock held.
    std::u16string editableText(const Node& node) const;
    void storeText(Node& node, std::u16string text);
    void replaceContainerSelection(Node& container, std::u16string_view replacement);
    void copySelection(const Node& node);
    void moveSelection(Node& node, int direction, bool extend);
    void selectAll(Node& node);
    // Page Up: the focused element's scroll area shows the page above.
    void pageUp(const Node& focused);

    std::uint64_t serial_;
    Desktop* previous_;
    mutable std::recursive_mutex mutex_;
    std::map<ProcessId, Application> applications_;
    std::vector<ProcessId> launchOrder_;
    std::map<NodeId, Node> nodes_;
    mutable std::map<NodeId, std::shared_ptr<const TextLayout>> layouts_;
    std::optional<ProcessId> frontmost_;
    NodeId nextNode_ = 1;
    ProcessId nextPid_ = 501;
    std::map<ListenerId, Listener> listeners_;
    ListenerId nextListener_ = 1;
    std::map<std::pair<std::pair<ProcessId, NodeId>, std::string>, Fault, std::less<>> faults_;
    std::map<std::string, std::uint64_t, std::less<>> requests_;
    std::uint64_t requestTotal_ = 0;
    struct Hook {
        NodeId node;
        std::optional<std::string> attribute;
        RequestHook run;
    };
    std::map<RequestHookId, Hook> requestHooks_;
    RequestHookId nextRequestHook_ = 1;
    bool runningRequestHook_ = false;
    std::vector<nlohmann::json> extraWindowEntries_;
    bool windowListAvailable_ = true;
    std::map<ProcessId, std::shared_ptr<appkit::RunningApplication>> workspaceApps_;
    std::map<std::string, Launcher, std::less<>> installedLaunchers_;
    // This application's window that the held left button went down on.
    appkit::WeakRef<appkit::Window> leftButtonWindow_;
    // This application's window under the pointer, told when the pointer leaves it.
    appkit::WeakRef<appkit::Window> pointerWindow_;
    struct TextDrag {
        NodeId node;
        std::int64_t anchor = 0;
    };
    std::optional<TextDrag> textDrag_;
    reactive::CancellableSet workspaceSubscriptions_;
};

}  // namespace platform::desktop
