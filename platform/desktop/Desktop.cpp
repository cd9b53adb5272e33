/*
 * Keeps the simulated applications, windows and elements in maps keyed by process id and node id,
 * and turns each change to them into notifications for listeners. A typical edit takes the lock,
 * looks the node up, changes it and then announces, so listeners run synchronously while the lock
 * is held. They may call back into the desktop, and methods here call one another under the lock,
 * so the mutex has to be recursive. Activation and termination make a round trip: the desktop asks
 * the shared workspace, whose events come back through the subscriptions made in the constructor
 * and update the state here. Helpers that take no lock of their own count on the caller holding
 * it.
 */
#include "platform/desktop/Desktop.hpp"

#include "platform/foundation/Text.hpp"

#include "platform/appkit/WindowNumbers.hpp"
#include "platform/appkit/Workspace.hpp"

#include <algorithm>
#include <atomic>

namespace platform::desktop {

namespace {

// Counting starts at 1, so serial 0 belongs to no desktop.
std::atomic<std::uint64_t> nextSerial{1};
// The top of a chain of desktops, linked downwards through previous_.
std::atomic<Desktop*> installed{nullptr};

bool isTextElement(const Node& node) { return node.text() != nullptr; }

// The location is clamped first, then the length to what is left after it. In a text of 10 units
// {8, 5} becomes {8, 2} and {12, 3} becomes {10, 0}. A negative location moves to 0 without
// shortening the length. The text length must not be negative.
TextRange clampedRange(TextRange range, std::int64_t length) {
    const std::int64_t location = std::clamp<std::int64_t>(range.location, 0, length);
    const std::int64_t rangeLength = std::clamp<std::int64_t>(range.length, 0, length - location);
    return {location, rangeLength};
}

}  // namespace

// Installing and remembering the desktop installed before is one atomic exchange, so desktops can
// nest; previous_ is null for the first one.
Desktop::Desktop() : serial_(nextSerial++), previous_(installed.exchange(this)) {
    auto& workspace = appkit::Workspace::shared();
    // Both sinks capture this, so the subscriptions must not outlive the desktop; the destructor
    // clears them.
    workspace.didActivateApplication()
        .sink([this](const std::shared_ptr<appkit::RunningApplication>& app) { onWorkspaceActivated(app); })
        .store(workspaceSubscriptions_);
    workspace.didTerminateApplication()
        .sink([this](const std::shared_ptr<appkit::RunningApplication>& app) { onWorkspaceTerminated(app); })
        .store(workspaceSubscriptions_);
}

Desktop::~Desktop() {
    // First of all, so that no workspace event reaches a desktop that is being taken down.
    workspaceSubscriptions_.clear();
    // The handler was set only if a launcher was added; a desktop without launchers leaves the
    // workspace's handler as it is.
    if (!installedLaunchers_.empty()) appkit::Workspace::shared().setApplicationLaunchHandler(nullptr);
    // The applications go with the desktop that ran them, without notices.
    for (const auto& [pid, app] : workspaceApps_) appkit::Workspace::shared().forgetApplication(app);
    // Puts the previous desktop back only while this one is still the installed one. Nested
    // desktops are expected to go in the reverse order of their making, since previous_ is a plain
    // pointer that keeps nothing alive.
    Desktop* expected = this;
    installed.compare_exchange_strong(expected, previous_);
}

Desktop& Desktop::current() {
    if (Desktop* desktop = installed.load()) return *desktop;
    // Made on the first call that finds nothing installed. Its constructor installs it, so later
    // calls return at the load above.
    static Desktop processDesktop;
    return processDesktop;
}

// ---- applications and windows ----------------------------------------------

ProcessId Desktop::addApplication(ApplicationSpec spec) {
    std::lock_guard lock(mutex_);
    // A requested process id that is taken is replaced, not refused. With 501 running and nextPid_
    // at 502, a second request for 501 gets 503, because nextPid_ is raised before it is tried.
    ProcessId pid = spec.pid.value_or(nextPid_);
    while (applications_.count(pid)) pid = ++nextPid_;
    // Keeps nextPid_ above each id handed out: after an explicit 900 the next application gets
    // 901.
    nextPid_ = std::max(nextPid_, pid + 1);
    Application application;
    application.pid = pid;
    // Identifier and name are copied here because the workspace's description below takes the same
    // strings by move.
    application.bundleIdentifier = spec.bundleIdentifier;
    application.name = spec.name;
    application.attributes = std::move(spec.attributes);
    application.copyFormats = std::move(spec.copyFormats);
    applications_.emplace(pid, std::move(application));
    launchOrder_.push_back(pid);
    appkit::RunningApplication::Info info;
    info.bundleIdentifier = std::move(spec.bundleIdentifier);
    info.processIdentifier = pid;
    info.localizedName = std::move(spec.name);
    if (spec.iconFile) info.icon = applicationIcon(*spec.iconFile);
    if (spec.bundleFolder) info.bundleURL = foundation::URL::fileURL(*spec.bundleFolder, true);
    info.isFinishedLaunching = !spec.launching;
    info.isHidden = spec.hidden;
    // Workspace events are matched to a process by this very object (see pidOf), so the pointer
    // has to be kept.
    workspaceApps_[pid] = appkit::Workspace::shared().launchApplication(std::move(info));
    // An application that is in front in the workspace, even one this desktop does not know, keeps
    // its place.
    if (!frontmost_ && !appkit::Workspace::shared().frontmostApplication()) activate(pid);
    return pid;
}

std::shared_ptr<appkit::RunningApplication> Desktop::runningApplication(ProcessId pid) const {
    std::lock_guard lock(mutex_);
    const auto found = workspaceApps_.find(pid);
    return found == workspaceApps_.end() ? nullptr : found->second;
}

// The file is not opened here; the image only carries its path.
appkit::Image Desktop::applicationIcon(const std::filesystem::path& pngFile) {
    ui::ImageAsset icon;
    icon.size = {32, 32};
    icon.pngFile = pngFile.string();
    auto image = appkit::Image::empty(icon.size);
    image.asset = std::move(icon);
    return image;
}

void Desktop::addInstalledApplication(const std::string& bundleURL, Launcher launch) {
    {
        // Held only for the map; the workspace is called after the lock is released.
        std::lock_guard lock(mutex_);
        // Adding the same URL again replaces its launcher.
        installedLaunchers_[bundleURL] = std::move(launch);
    }
    // The workspace brings a running application to the front itself and
    // asks here only for one that is not running.
    appkit::Workspace::shared().setApplicationLaunchHandler(
        [](const foundation::URL& url, appkit::WorkspaceOpenConfiguration configuration) {
            // Asks for the current desktop at launch time instead of capturing this, so the
            // handler holds no pointer to a desktop that may be gone.
            Desktop::current().launchInstalled(url.absoluteString(), configuration.activates);
        });
}

// The URL must equal the string given to addInstalledApplication exactly; an unknown one is
// ignored.
void Desktop::launchInstalled(const std::string& bundleURL, bool activates) {
    Launcher launch;
    {
        std::lock_guard lock(mutex_);
        const auto found = installedLaunchers_.find(bundleURL);
        if (found == installedLaunchers_.end()) return;
        // A copy, run after the lock is released: the launcher changes this desktop and may even
        // replace its own entry while it runs.
        launch = found->second;
    }
    const ProcessId pid = launch(*this);
    if (activates) activate(pid);
}

// Compares object identity, not identifiers, so an application of the workspace that is not in
// this desktop's list gives nullopt. The caller holds the lock.
std::optional<ProcessId> Desktop::pidOf(const appkit::RunningApplication* application) const {
    for (const auto& [pid, app] : workspaceApps_)
        if (app.get() == application) return pid;
    return std::nullopt;
}

void Desktop::finishLaunching(ProcessId pid) {
    if (auto app = runningApplication(pid)) appkit::Workspace::shared().finishLaunching(app);
}

void Desktop::setHidden(ProcessId pid, bool hidden) {
    auto app = runningApplication(pid);
    if (!app) return;
    if (hidden) app->hide();
    else app->unhide();
}

void Desktop::onWorkspaceActivated(const std::shared_ptr<appkit::RunningApplication>& application) {
    std::lock_guard lock(mutex_);
    const auto pid = pidOf(application.get());
    // Both sides are optional, and two empty ones are equal: a switch from one foreign application
    // to another ends here and announces nothing.
    if (pid == frontmost_) return;
    // Another process in front (this application among them): none of ours is.
    frontmost_ = pid;
    // Node ids start at 1, so a link with node 0 names the application and no element.
    if (pid) announce("AXApplicationActivated", {*pid, 0});
}

// Also the second half of terminate(): forceTerminate() there leads back here on the workspace's
// event, and the application's state is dropped.
void Desktop::onWorkspaceTerminated(const std::shared_ptr<appkit::RunningApplication>& application) {
    std::lock_guard lock(mutex_);
    if (const auto pid = pidOf(application.get())) forgetApplication(*pid);
}

// Only enters the node into nodes_. The caller must link it, into its parent's children or the
// application's windows, or removeSubtree would not reach it from above.
NodeId Desktop::makeNode(ProcessId pid, NodeId parent, ElementSpec spec) {
    Node node;
    // Ids only count up and are not given out again, so an old id cannot come to mean a newer
    // element.
    node.id = nextNode_++;
    node.pid = pid;
    node.parent = parent;
    node.name = std::move(spec.name);
    node.attributes = std::move(spec.attributes);
    node.unsupported = std::move(spec.unsupported);
    node.frame = spec.frame;
    node.layout = spec.layout;
    node.selection = spec.selection;
    node.hiddenText = std::move(spec.hiddenText);
    node.actions = std::move(spec.actions);
    node.trustSwitch = spec.trustSwitch;
    // Listed among the element's attributes; answered from the trust itself.
    if (node.trustSwitch) node.attributes.try_emplace("AXValue", std::int64_t{0});
    const NodeId id = node.id;
    nodes_.emplace(id, std::move(node));
    return id;
}

NodeId Desktop::addWindow(ProcessId pid, WindowSpec spec) {
    std::lock_guard lock(mutex_);
    Application* application = findApplication(pid);
    if (!application) return 0;
    // The role is a default that the spec may replace, whereas AXMinimized is overwritten from
    // spec.minimized.
    spec.element.attributes.try_emplace("AXRole", u"AXWindow");
    spec.element.attributes["AXMinimized"] = spec.minimized;
    const NodeId id = makeNode(pid, 0, std::move(spec.element));
    Node& window = nodes_.at(id);
    // One number space with this application's own windows.
    if (spec.number) appkit::WindowNumbers::reserve(*spec.number);
    // value_or evaluates its argument first, so next() is called even when the spec brings its own
    // number.
    window.windowNumber = spec.number.value_or(appkit::WindowNumbers::next());
    window.layer = spec.layer;
    // The list runs front to back, and raiseWindow moves a window to its beginning; a new window
    // therefore starts behind the others.
    application->windows.push_back(id);
    return id;
}

NodeId Desktop::addElement(NodeId parent, ElementSpec spec) {
    std::lock_guard lock(mutex_);
    Node* parentNode = findNode(parent);
    if (!parentNode) return 0;
    const ProcessId pid = parentNode->pid;
    const NodeId id = makeNode(pid, parent, std::move(spec));
    Node& parentAfter = nodes_.at(parent);
    // Linked before the announcement, so that a listener walking the tree already finds the new
    // child.
    parentAfter.children.push_back(id);
    announceLayoutChanged(parentAfter);
    return id;
}

// Removes children before their parent and announces nothing. The parent's list of children is
// left alone; removeElement takes the id out there.
void Desktop::removeSubtree(NodeId id) {
    const auto found = nodes_.find(id);
    if (found == nodes_.end()) return;
    // The iterator outlives the recursion because erasing from a std::map invalidates only
    // iterators to the erased entries.
    const std::vector<NodeId> children = found->second.children;
    for (const NodeId child : children) removeSubtree(child);
    if (Application* application = findApplication(found->second.pid)) {
        if (application->focusedElement == id) application->focusedElement.reset();
        if (application->mainWindow == id) application->mainWindow.reset();
        // This drops the entry keyed by a removed window. An entry of another window whose value
        // is the removed element stays, which is why raiseWindow checks that the remembered
        // element still exists.
        application->lastFocusedInWindow.erase(id);
        std::erase(application->windows, id);
    }
    nodes_.erase(id);
}

void Desktop::removeElement(NodeId id) {
    std::lock_guard lock(mutex_);
    const Node* node = findNode(id);
    if (!node) return;
    // Taken now, as the node no longer exists when its end is announced.
    const ElementLink link = linkOf(*node);
    const NodeId parentId = node->parent;
    if (Node* parent = findNode(parentId)) std::erase(parent->children, id);
    removeSubtree(id);
    announce("AXUIElementDestroyed", link);
    // Looked up again, since a listener to the announcement above may have removed the parent. A
    // window has parent 0, which finds nothing, so no layout change is announced for it.
    if (const Node* parent = findNode(parentId)) announceLayoutChanged(*parent);
}

void Desktop::announceLayoutChanged(NodeId id) {
    std::lock_guard lock(mutex_);
    if (const Node* node = findNode(id)) announceLayoutChanged(*node);
}

void Desktop::announceLayoutChanged(const Node& node) { announce("AXLayoutChanged", linkOf(node)); }

void Desktop::terminate(ProcessId pid) {
    std::lock_guard lock(mutex_);
    if (!findApplication(pid)) return;
    // Through the workspace, which tells back; an application it no longer
    // knows (after a reset) is forgotten here directly.
    const auto app = runningApplication(pid);
    if (!app || !app->forceTerminate()) forgetApplication(pid);
}

void Desktop::forgetApplication(ProcessId pid) {
    Application* application = findApplication(pid);
    if (!application) return;
    // A copy, because removeSubtree erases each window from the application's own list while this
    // loop runs.
    const std::vector<NodeId> windows = application->windows;
    for (const NodeId window : windows) removeSubtree(window);
    applications_.erase(pid);
    workspaceApps_.erase(pid);
    std::erase(launchOrder_, pid);
    if (frontmost_ == pid) {
        frontmost_.reset();
        // The longest running of the remaining applications comes forward: with 501, 502 and 503
        // launched in that order and 502 in front, ending 502 activates 501. The pid has already
        // left launchOrder_, so it cannot be picked again.
        if (!launchOrder_.empty()) activate(launchOrder_.front());
    }
}

std::vector<RunningApplication> Desktop::runningApplications() const {
    std::lock_guard lock(mutex_);
    std::vector<RunningApplication> result;
    for (const ProcessId pid : launchOrder_) {
        // launchOrder_ and applications_ must hold the same process ids; at() throws if they drift
        // apart.
        const Application& application = applications_.at(pid);
        result.push_back({pid, application.bundleIdentifier, application.name, frontmost_ == pid});
    }
    return result;
}

std::optional<ProcessId> Desktop::pidForBundleIdentifier(std::string_view bundleIdentifier) const {
    std::lock_guard lock(mutex_);
    // When two applications share the identifier, the one launched first is found.
    for (const ProcessId pid : launchOrder_) {
        if (applications_.at(pid).bundleIdentifier == bundleIdentifier) return pid;
    }
    return std::nullopt;
}

std::optional<std::string> Desktop::bundleIdentifier(ProcessId pid) const {
    std::lock_guard lock(mutex_);
    const Application* application = findApplication(pid);
    return application ? std::optional(application->bundleIdentifier) : std::nullopt;
}

std::vector<NodeId> Desktop::windows(ProcessId pid) const {
    std::lock_guard lock(mutex_);
    const Application* application = findApplication(pid);
    return application ? application->windows : std::vector<NodeId>{};
}

std::optional<NodeId> Desktop::find(ProcessId pid, std::string_view name) const {
    std::lock_guard lock(mutex_);
    // The map is ordered by id and ids grow with time, so of several elements with the same name
    // the oldest is found.
    for (const auto& [id, node] : nodes_) {
        if (node.pid == pid && node.name == name) return id;
    }
    return std::nullopt;
}

// Returns a copy: later changes to the element do not show in it.
std::optional<Node> Desktop::node(NodeId id) const {
    std::lock_guard lock(mutex_);
    const Node* found = findNode(id);
    return found ? std::optional(*found) : std::nullopt;
}

// The pointer stays valid while other nodes come and go, as std::map does not move its entries,
// but not past the removal of this node.
Node* Desktop::findNode(NodeId id) {
    const auto found = nodes_.find(id);
    return found == nodes_.end() ? nullptr : &found->second;
}

const Node* Desktop::findNode(NodeId id) const {
    const auto found = nodes_.find(id);
    return found == nodes_.end() ? nullptr : &found->second;
}

Application* Desktop::findApplication(ProcessId pid) {
    const auto found = applications_.find(pid);
    return found == applications_.end() ? nullptr : &found->second;
}

const Application* Desktop::findApplication(ProcessId pid) const {
    const auto found = applications_.find(pid);
    return found == applications_.end() ? nullptr : &found->second;
}

// The search starts at the parent, so a window passed in does not find itself; callers test
// isWindow() first. Null when no window is above the node.
const Node* Desktop::windowOf(const Node& node) const {
    const Node* current = findNode(node.parent);
    while (current && !current->isWindow()) current = findNode(current->parent);
    return current;
}

// ---- focus -------------------------------------------------------------------

std::optional<ProcessId> Desktop::frontmostApplication() const {
    std::lock_guard lock(mutex_);
    return frontmost_;
}

// The workspace's event normally sets frontmost_ while app->activate() runs. Reading frontmost_
// again afterwards keeps the activation from being announced twice.
void Desktop::activate(ProcessId pid) {
    std::lock_guard lock(mutex_);
    if (!findApplication(pid) || frontmost_ == pid) return;
    // The workspace posts the activation and tells back (onWorkspaceActivated).
    if (const auto app = runningApplication(pid)) app->activate();
    if (frontmost_ != pid) {
        // Not in the workspace's list (after a reset): front here alone.
        frontmost_ = pid;
        announce("AXApplicationActivated", {pid, 0});
    }
}

void Desktop::focus(NodeId id, bool announceFocus) {
    std::lock_guard lock(mutex_);
    const Node* node = findNode(id);
    if (!node) return;
    // A node's application is present as long as the node is: forgetApplication removes the
    // windows' subtrees before the application.
    Application& application = *findApplication(node->pid);
    // Before the check for an unchanged focus, so that focusing the already focused element still
    // brings its application to the front.
    activate(node->pid);
    if (application.focusedElement == id) return;
    const Node* previous = application.focusedElement ? findNode(*application.focusedElement) : nullptr;
    // Has to be found before focusedElement is overwritten, to tell below whether the focus
    // crossed into another window.
    const Node* previousWindow = previous ? (previous->isWindow() ? previous : windowOf(*previous)) : nullptr;
    application.focusedElement = id;
    const Node* window = node->isWindow() ? node : windowOf(*node);
    // Remembered for raiseWindow, also when the focus moves silently.
    if (window) application.lastFocusedInWindow[window->id] = id;
    if (!announceFocus) return;
    if (window && window != previousWindow) announce("AXFocusedWindowChanged", linkOf(*window));
    announce("AXFocusedUIElementChanged", linkOf(*node));
}

void Desktop::raiseWindow(NodeId id) {
    std::lock_guard lock(mutex_);
    const Node* window = findNode(id);
    if (!window || !window->isWindow()) return;
    Application& application = *findApplication(window->pid);
    std::erase(application.windows, id);
    application.windows.insert(application.windows.begin(), id);
    // A window that is already main is still moved to the front of the list, but
    // AXMainWindowChanged is not repeated.
    const bool becomesMain = application.mainWindow != id;
    application.mainWindow = id;
    if (becomesMain) announce("AXMainWindowChanged", linkOf(*window));
    const Node* focused = application.focusedElement ? findNode(*application.focusedElement) : nullptr;
    const Node* focusedWindow = focused ? (focused->isWindow() ? focused : windowOf(*focused)) : nullptr;
    // Focus that is already inside the window stays on its element; the application is then not
    // activated from here either.
    if (focusedWindow == window) return;
    const auto remembered = application.lastFocusedInWindow.find(id);
    // The element last focused in this window gets the focus back if it still exists, otherwise
    // the window itself does. focus() then activates the application and announces the change.
    const NodeId target = remembered != application.lastFocusedInWindow.end() && findNode(remembered->second)
                              ? remembered->second
                              : id;
    focus(target);
}

void Desktop::clearFocus(ProcessId pid) {
    std::lock_guard lock(mutex_);
    Application* application = findApplication(pid);
    if (!application || !application->focusedElement) return;
    // lastFocusedInWindow is kept, so raising the window later brings the focus back to the same
    // element.
    application->focusedElement.reset();
    announce("AXFocusedUIElementChanged", {pid, 0});
}

std::optional<NodeId> Desktop::focusedElement(ProcessId pid) const {
    std::lock_guard lock(mutex_);
    const Application* application = findApplication(pid);
    return application ? application->focusedElement : std::nullopt;
}

std::optional<NodeId> Desktop::focusedElement() const {
    std::lock_guard lock(mutex_);
    return frontmost_ ? focusedElement(*frontmost_) : std::nullopt;
}

// ---- edits -------------------------------------------------------------------

std::u16string Desktop::text(NodeId id) const {
    std::lock_guard lock(mutex_);
    const Node* node = findNode(id);
    if (node && isComposedEditor(*node)) {
        std::u16string text;
        // Images are left out because the editor's range space does not count them: "ab", an image
        // and "c" read as "abc".
        for (const Segment& segment : segmentsOf(*node)) {
            if (!segment.object) text += segmentText(segment);
        }
        return text;
    }
    // An unknown node and a node without text both give an empty string.
    return node && node->text() ? *node->text() : std::u16string();
}

std::optional<TextRange> Desktop::selectedRange(NodeId id) const {
    std::lock_guard lock(mutex_);
    const Node* node = findNode(id);
    if (!node || !node->selection) return std::nullopt;
    // A composed editor's selection is stored in caret stops, where an image counts as one, and
    // converted on the way out; setSelectedRange converts the other way.
    return isComposedEditor(*node) ? toRangeSpace(*node, *node->selection) : node->selection;
}

void Desktop::setValue(NodeId id, std::u16string text) {
    std::lock_guard lock(mutex_);
    Node* node = findNode(id);
    if (!node) return;
    // Measured before the text is moved away below.
    const auto length = static_cast<std::int64_t>(text.size());
    AttributeValue& value = node->attributes["AXValue"];
    // An attributed value stays attributed and only its string is exchanged; any other value, or
    // none, becomes a plain string.
    if (auto* attributed = std::get_if<AttributedText>(&value.storage)) attributed->string = std::move(text);
    else value = std::move(text);
    // The caret goes to the end of the new text: "abc" leaves {3, 0}.
    const TextRange caret{length, 0};
    const bool selectionMoved = node->selection != caret;
    node->selection = caret;
    // Copied before the first announcement, as a listener may remove the node before the second.
    const ElementLink link = linkOf(*node);
    announce("AXValueChanged", link);
    if (selectionMoved) announce("AXSelectedTextChanged", link);
}

void Desktop::setSelectedRange(NodeId id, TextRange range) {
    std::lock_guard lock(mutex_);
    Node* node = findNode(id);
    if (!node) return;
    const TextRange clamped = isComposedEditor(*node)
                                  ? toCaretStops(*node, range)
                                  : clampedRange(range, static_cast<std::int64_t>(editableText(*node).size()));
    // Compared after clamping, so a request beyond the end that comes to the present selection is
    // silent as well.
    if (node->selection == clamped) return;
    node->selection = clamped;
    announce("AXSelectedTextChanged", linkOf(*node));
}

bool Desktop::insertText(std::u16string_view inserted) {
    std::lock_guard lock(mutex_);
    const auto focused = focusedElement();
    Node* node = focused ? findNode(*focused) : nullptr;
    if (!node) return false;
    if (isTextElement(*node)) {
        std::u16string text = *node->text();
        // Without a selection the text goes in at the end. The clamp also keeps replace() from
        // throwing when the stored selection reaches past a text that has become shorter.
        const TextRange selection = clampedRange(
            node->selection.value_or(TextRange{static_cast<std::int64_t>(text.size()), 0}), static_cast<std::int64_t>(text.size()));
        text.replace(static_cast<std::size_t>(selection.location), static_cast<std::size_t>(selection.length), inserted);
        storeText(*node, std::move(text));
        // With "hello" and {1, 3} selected, inserting "i" gives "hio" and the caret {2, 0}.
        // Offsets count UTF-16 units.
        node->selection = TextRange{selection.location + static_cast<std::int64_t>(inserted.size()), 0};
    } else if (holdsTextBelow(*node)) {
        // The selection may span several static texts below the container, so the change cannot be
        // made in one string here.
        replaceContainerSelection(*node, inserted);
    } else {
        return false;
    }
    // A listener may remove the element: announce from a copy of its link.
    const ElementLink link = linkOf(*node);
    announce("AXValueChanged", link);
    announce("AXSelectedTextChanged", link);
    return true;
}

bool Desktop::deleteBackward() {
    std::lock_guard lock(mutex_);
    const auto focused = focusedElement();
    Node* node = focused ? findNode(*focused) : nullptr;
    if (!node) return false;
    const std::u16string text = editableText(*node);
    if (!isTextElement(*node) && !holdsTextBelow(*node)) return false;
    const auto length = static_cast<std::int64_t>(text.size());
    TextRange selection = clampedRange(node->selection.value_or(TextRange{length, 0}), length);
    const std::u16string_view selected(text.data() + selection.location, static_cast<std::size_t>(selection.length));
    // A composed editor only, and only when each selected unit is a space or a tab; an empty
    // selection goes on to the character before the caret.
    if (isComposedEditor(*node) && !selected.empty() &&
        selected.find_first_not_of(u" \t") == std::u16string_view::npos) {
        // These editors hold a run of blanks they show as one: Delete over
        // selected blanks only collapses the selection, the next press takes one.
        node->selection = TextRange{selection.end(), 0};
        announce("AXSelectedTextChanged", linkOf(*node));
        return true;
    }
    if (selection.length == 0) {
        // At the start of the text the key counts as handled, though nothing changes and nothing
        // is announced.
        if (selection.location == 0) return true;
        // The whole user-perceived character before the caret.
        const std::u16string_view before(text.data(), static_cast<std::size_t>(selection.location));
        // For "ab" and an emoji of two UTF-16 units with the caret at 4, there are three
        // characters; the first two take 2 units, so the selection becomes {2, 2} and the emoji
        // goes as a whole.
        const auto kept = foundation::graphemePrefix(before, foundation::graphemeCount(before) - 1).size();
        selection = {static_cast<std::int64_t>(kept), selection.location - static_cast<std::int64_t>(kept)};
    }
    // Set without an announcement: inserting an empty text over it does the deletion and announces
    // the result.
    node->selection = selection;
    return insertText(u"");
}

void Desktop::setAttribute(NodeId id, std::string attribute, AttributeValue value) {
    std::lock_guard lock(mutex_);
    if (Node* node = findNode(id)) node->attributes[std::move(attribute)] = std::move(value);
}

void Desktop::offsetSubtree(NodeId id, double dx, double dy) {
    Node* node = findNode(id);
    if (!node) return;
    // An element without a frame stays without one, but its children are still moved.
    if (node->frame) node->frame = node->frame->offsetBy(dx, dy);
    for (const NodeId child : node->children) offsetSubtree(child, dx, dy);
}

void Desktop::setFrame(NodeId id, Rect frame) {
    std::lock_guard lock(mutex_);
    Node* node = findNode(id);
    if (!node) return;
    const std::optional<Rect> before = node->frame;
    // Only this element changes; unlike moveWindow, its descendants keep their frames.
    node->frame = frame;
    const ElementLink link = linkOf(*node);
    // Origin and size are announced separately, and a first frame announces both. Setting the same
    // frame again announces nothing.
    if (!before || before->origin != frame.origin) announce("AXMoved", link);
    if (!before || before->size != frame.size) announce("AXResized", link);
}

void Desktop::moveWindow(NodeId id, Point origin) {
    std::lock_guard lock(mutex_);
    Node* window = findNode(id);
    if (!window || !window->isWindow()) return;
    const Rect frame = window->frame.value_or(Rect{});
    // The whole subtree moves by the window's own distance: from (100, 50) to (130, 40) each frame
    // shifts by 30 and -10.
    offsetSubtree(id, origin.x - frame.minX(), origin.y - frame.minY());
    // Needed for a window that had no frame, since offsetSubtree passes over a missing one.
    window->frame = Rect(origin, frame.size);
    announce("AXWindowMoved", linkOf(*window));
}

void Desktop::resizeWindow(NodeId id, Size size) {
    std::lock_guard lock(mutex_);
    Node* window = findNode(id);
    if (!window || !window->isWindow()) return;
    // The origin and the frames of the content stay as they are.
    window->frame = Rect(window->frame.value_or(Rect{}).origin, size);
    announce("AXWindowResized", linkOf(*window));
}

void Desktop::setMinimized(NodeId id, bool minimized) {
    std::lock_guard lock(mutex_);
    Node* window = findNode(id);
    if (!window || !window->isWindow()) return;
    window->attributes["AXMinimized"] = minimized;
    announce(minimized ? "AXWindowMiniaturized" : "AXWindowDeminiaturized", linkOf(*window));
}

void Desktop::setWindowTitle(NodeId id, std::u16string title) {
    std::lock_guard lock(mutex_);
    Node* window = findNode(id);
    if (!window) return;
    window->attributes["AXTitle"] = std::move(title);
    announce("AXTitleChanged", linkOf(*window));
}

std::shared_ptr<const TextLayout> Desktop::layout(NodeId id) const {
    std::lock_guard lock(mutex_);
    const Node* node = findNode(id);
    // An unknown element gives an empty layout, so callers need no null check.
    if (!node) return std::make_shared<const TextLayout>(u"", Rect{});
    const std::u16string_view text = node->text() ? std::u16string_view(*node->text()) : std::u16string_view();
    const Rect frame = node->frame.value_or(Rect{});
    auto& cached = layouts_[id];
    // Changes to a node do not touch the cache; a stale layout is recognised here by its text,
    // frame or style. Callers holding the old one keep it alive through their shared pointer.
    if (!cached || !cached->isLayoutOf(text, frame, node->layout)) {
        // Node ids are never reused: entries of removed nodes only cost memory.
        if (layouts_.size() > 512) {
            layouts_.clear();
            // Clearing destroys the entry that cached refers to, so the lookup starts afresh. The
            // entry just made counts too: the 513th triggers the clearing, and the second pass
            // finds a single entry and goes on.
            return layout(id);
        }
        cached = std::make_shared<const TextLayout>(text, frame, node->layout);
    }
    return cached;
}

// ---- notifications -----------------------------------------------------------

Desktop::ListenerId Desktop::addListener(Listener listener) {
    std::lock_guard lock(mutex_);
    const ListenerId id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Desktop::removeListener(ListenerId id) {
    std::lock_guard lock(mutex_);
    listeners_.erase(id);
}

// Runs with the lock held by the caller, so a listener must not wait for another thread that needs
// this desktop.
void Desktop::announce(std::string name, ElementLink element) {
    const Notification notification{std::move(name), element};
    // A copy, so listeners may add or remove listeners while being called. One removed during the
    // round can still get this notification, and one added waits for the next.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(notification);
}

// ---- faults and counting -----------------------------------------------------

void Desktop::injectFault(NodeId id, std::string attribute, Fault fault) {
    std::lock_guard lock(mutex_);
    const Node* node = findNode(id);
    if (!node) return;
    injectFault(linkOf(*node), std::move(attribute), std::move(fault));
}

void Desktop::injectFault(const ElementLink& element, std::string attribute, Fault fault) {
    std::lock_guard lock(mutex_);
    // A second fault for the same element and attribute replaces the first. This overload does not
    // look the element up, so it also takes links to an application.
    faults_[{{element.pid, element.node}, std::move(attribute)}] = std::move(fault);
}

void Desktop::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> Desktop::faultFor(const ElementLink& element, std::string_view attribute) const {
    const auto key = std::make_pair(element.pid, element.node);
    // The fault for the exact name wins over the one for "*", whichever was injected first.
    for (const std::string_view name : {attribute, std::string_view("*")}) {
        const auto found = faults_.find(std::make_pair(key, std::string(name)));
        if (found != faults_.end()) return found->second;
    }
    return std::nullopt;
}

void Desktop::count(std::string_view request) {
    ++requestTotal_;
    ++requests_[std::string(request)];
}

std::uint64_t Desktop::requestCount() const {
    std::lock_guard lock(mutex_);
    return requestTotal_;
}

std::uint64_t Desktop::requestCount(std::string_view attribute) const {
    std::lock_guard lock(mutex_);
    // The map compares with std::less<>, so the view is looked up without building a string. A
    // name not asked for yet counts 0.
    const auto found = requests_.find(attribute);
    return found == requests_.end() ? 0 : found->second;
}

// The node is not checked: a hook for an unknown id is kept and simply does not run.
Desktop::RequestHookId Desktop::onRequest(NodeId node, std::optional<std::string> attribute, RequestHook hook) {
    std::lock_guard lock(mutex_);
    const RequestHookId id = nextRequestHook_++;
    requestHooks_.emplace(id, Hook{node, std::move(attribute), std::move(hook)});
    return id;
}

void Desktop::removeRequestHook(RequestHookId id) {
    std::lock_guard lock(mutex_);
    requestHooks_.erase(id);
}

void Desktop::runRequestHooks(const ElementLink& element, const std::vector<std::string>& attributes) {
    // The flag stops hooks from running for requests that a hook makes itself, which could
    // otherwise recurse without end.
    if (runningRequestHook_ || requestHooks_.empty() || element.isSystemWide() || element.isApplication()) return;
    // The due hooks are copied out before the first one runs, because a hook may add or remove
    // hooks and so change the map. Each runs once per request, however many of the names match.
    std::vector<RequestHook> due;
    for (const auto& [id, hook] : requestHooks_) {
        if (hook.node != element.node) continue;
        if (hook.attribute && std::find(attributes.begin(), attributes.end(), *hook.attribute) == attributes.end()) continue;
        due.push_back(hook.run);
    }
    struct Running {
        bool& flag;
        // Resets the flag when the scope is left, also by an exception from a hook; otherwise no
        // hook would run again on this desktop.
        ~Running() { flag = false; }
    };
    runningRequestHook_ = true;
    const Running running{runningRequestHook_};
    for (const RequestHook& hook : due) hook();
}

// The total and the counts by name are cleared together, so that they keep describing the same
// requests.
void Desktop::resetRequestCount() {
    std::lock_guard lock(mutex_);
    requestTotal_ = 0;
    requests_.clear();
}

}  // namespace platform::desktop
