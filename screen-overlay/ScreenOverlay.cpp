/*
 * Ties the overlay together: it builds one window per screen, feeds them the content of the
 * builders and tells them where the pointer is. `start` stores the name and builders, starts the
 * focus geometry, then creates the windows and, the first time, the mouse monitors. Pointer moves
 * and changes in a window's areas both end in `followPointer`, which lets each window decide
 * whether it takes the mouse. Callbacks that outlive the object are stopped by the shared `alive_`
 * token.
 */
#include "screen-overlay/ScreenOverlay.hpp"

#include "screen-overlay/OverlayLog.hpp"

namespace ScreenOverlay {

using platform::appkit::Event;
using platform::appkit::EventType;
using platform::appkit::eventMask;
namespace ui = platform::ui;

ScreenOverlay& ScreenOverlay::shared() {
    static auto* instance = new ScreenOverlay(ScreenConfigurationMonitor::shared(), FocusElementGeometry::shared());
    return *instance;
}

ScreenOverlay::ScreenOverlay(ScreenConfigurationMonitor& screens, FocusElementGeometry& geometry)
    : screens_(screens),
      geometry_(geometry),
      windows_([this](const ScreenInfo& screen) {
          // The window gets a callback, not a finished view, so each evaluation of its content
          // calls the current builders again.
          auto window = std::make_shared<OverlayWindow>(screen, productName_, [this] { return content(); });
          std::weak_ptr<bool> alive = alive_;
          // An area can appear, move or go away under a pointer that stays still, and no mouse
          // event would report that.
          window->interactiveAreas().setChangeHandler([this, alive] {
              if (!alive.expired()) followPointer();
          });
          return window;
      }) {}

ScreenOverlay::~ScreenOverlay() {
    // Expired before the monitors and windows go, so a callback arriving during teardown doesn't
    // reach a half-destroyed object.
    alive_.reset();
    removeMouseMonitors();
}

ScreenInfo ScreenOverlay::primaryScreen() const {
    const auto& all = screens_.screens.get();
    return all.empty() ? ScreenInfo{} : all.front();
}

std::vector<ScreenInfo> ScreenOverlay::screens() const { return screens_.screens.get(); }

void ScreenOverlay::start(const std::string& productName,
                          FocusElementGeometry::EditorElementProvider editorElementProvider,
                          std::vector<ContentBuilder> builders) {
    const bool restart = started_;
    started_ = true;
    productName_ = productName;
    builders_ = std::move(builders);
    geometry_.start(std::move(editorElementProvider));
    if (restart) {
        // The screen list is usually unchanged here, and without the forced rebuild `update` would
        // keep the windows made under the previous name.
        windows_.update(screens_.screens.get(), true);
    } else {
        // Following builds the first windows at once, so the name and builders must be stored by
        // now. Later screen changes come through the same subscription, which is why a restart
        // doesn't subscribe again.
        windows_.follow(screens_);
        installMouseMonitors();
    }
    overlayLogger("ScreenOverlay")
        .info("start(productName:) > %{public}s overlay on %{public}s screens", productName_,
              std::to_string(windows_.windows().size()));
}

ui::View ScreenOverlay::content() const {
    ui::ViewList layers;
    for (const auto& builder : builders_) {
        // Each layer is stretched to the whole window and pinned to its top left, so builders
        // share one origin whatever the size of their content.
        layers.push_back(builder().frame(ui::FrameOptions{.maxWidth = ui::kInfinity,
                                                          .maxHeight = ui::kInfinity,
                                                          .alignment = ui::Alignment::topLeading()}));
    }
    return ui::ZStack(ui::Alignment::topLeading(), std::move(layers));
}

void ScreenOverlay::installMouseMonitors() {
    std::weak_ptr<bool> alive = alive_;
    const auto mask = eventMask(EventType::mouseMoved) | eventMask(EventType::leftMouseDragged);
    globalMonitor_ = Event::addGlobalMonitorForEvents(mask, [this, alive](const Event&) {
        if (!alive.expired()) followPointer();
    });
    localMonitor_ = Event::addLocalMonitorForEvents(mask, [this, alive](const Event& event) -> std::optional<Event> {
        if (!alive.expired()) followPointer();
        // Passed on unchanged: returning no event would swallow the move before the window saw it.
        return event;
    });
    if (!globalMonitor_) overlayLogger("ScreenOverlay").error("start(productName:) > no global mouse monitor");
}

void ScreenOverlay::removeMouseMonitors() {
    // Tokens are optional because installing a monitor can fail; resetting them afterwards keeps a
    // second call from removing the same monitor twice.
    if (globalMonitor_) Event::removeMonitor(*globalMonitor_);
    if (localMonitor_) Event::removeMonitor(*localMonitor_);
    globalMonitor_.reset();
    localMonitor_.reset();
}

void ScreenOverlay::followPointer() {
    const auto pointer = Event::mouseLocation();
    // Every window is told, not just the one under the pointer, because the window the pointer has
    // left must let events through again.
    for (const auto& window : windows_.windows()) window->followPointer(pointer);
}

}  // namespace ScreenOverlay
