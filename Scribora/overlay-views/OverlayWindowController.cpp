/*
 * Keeps one overlay window per screen and decides which of them draws the root view. A rebuild
 * reads the screens and the focused display, stores the latter in focusedScreen_ and then updates
 * the window set, whose factory makeWindow() reads that field. The subscriptions start rebuilds
 * later on; they skip the values already current, so updateWindowsAndScreens() has to run before
 * startObserving().
 */
#include "Scribora/overlay-views/OverlayWindowController.hpp"

#include "Scribora/overlay-views/OverlayRootView.hpp"

namespace Scribora {

using ScreenOverlay::OverlayWindow;
using ScreenOverlay::ScreenInfo;

namespace {

constexpr const char* kWindowTitle = "Underlines";

// Reduces the geometry to its screen, so that a changed conversion on the same display doesn't
// count as a change.
std::optional<ScreenInfo> screenOf(
    const std::optional<ScreenOverlay::FocusElementGeometry::DisplayGeometry>& geometry) {
    if (!geometry) return std::nullopt;
    return geometry->screen;
}

}  // namespace

OverlayWindowController::Sources OverlayWindowController::Sources::shared() {
    return {ScreenConfigurationMonitor::shared(), AXMonitor::shared(),        ScreenOverlay::FocusElementGeometry::shared(),
            UserEventHandler::shared(),           ProposalCardState::shared(), UnderlinesGeometry::shared(),
            HighlightGeometry::shared()};
}

OverlayWindowController::OverlayWindowController(platform::foundation::Logger logger)
    : OverlayWindowController(std::move(logger), Sources::shared()) {}

// Sources holds references: the parts behind them must outlive the controller.
OverlayWindowController::OverlayWindowController(platform::foundation::Logger logger, Sources sources)
    : log_(std::move(logger)), sources_(sources), windows_([this](const ScreenInfo& screen) { return makeWindow(screen); }) {}

std::shared_ptr<OverlayWindow> OverlayWindowController::makeWindow(const ScreenInfo& screen) const {
    // Fixed when the window is made, so a window doesn't gain or lose the root view later and a
    // new focused display needs new windows. Without one the empty optional equals no screen.
    const bool holdsFocus = focusedScreen_ == screen;
    // The closure takes pointers to the geometries instead of `this`, as a window is shared and
    // can outlive the controller.
    auto* underlines = &sources_.underlines;
    auto* highlights = &sources_.highlights;
    return std::make_shared<OverlayWindow>(screen, kWindowTitle, [holdsFocus, underlines, highlights] {
        if (!holdsFocus) return platform::ui::EmptyView();
        return OverlayRootView{*underlines, *highlights}.body();
    });
}

void OverlayWindowController::updateWindowsAndScreens() {
    std::vector<ScreenInfo> screens;
    for (const auto& screen : sources_.screens.screens.get()) screens.emplace_back(screen);
    // Must come before update(): the windows made there compare their screen with this value.
    focusedScreen_ = screenOf(sources_.focusGeometry.focusDisplayGeometry.get());
    windows_.update(screens, true);
    log_.info("%s > %{public}s overlay windows, root view on display %{public}s", "updateWindowsAndScreens()",
              std::to_string(windows_.windows().size()),
              focusedScreen_ ? std::to_string(focusedScreen_->displayNumber) : std::string("none"));
}

void OverlayWindowController::startObserving() {
    // A second call replaces the subscriptions instead of doubling each rebuild.
    subscriptions_.clear();
    // updateWindowsAndScreens() showed the current values: only later ones rebuild.
    const auto rebuild = [this](const auto&) { updateWindowsAndScreens(); };
    sources_.screens.screens.publisher().dropFirst().receiveOnMain().sink(rebuild).store(subscriptions_);
    // A focus announced again, or another element on the same display, keeps the windows.
    sources_.accessibility.focus.publisher().dropFirst().receiveOnMain().sink([this](const auto&) {
        // The display is read on delivery and compared with the one the windows were built for.
        if (screenOf(sources_.focusGeometry.focusDisplayGeometry.get()) != focusedScreen_) updateWindowsAndScreens();
    }).store(subscriptions_);
    // An editor window moved to another screen changes the display without a new focus.
    sources_.focusGeometry.focusDisplayGeometry.publisher()
        .map([](const auto& geometry) { return screenOf(geometry); })
        .removeDuplicates()
        .dropFirst()
        .receiveOnMain()
        .sink(rebuild)
        .store(subscriptions_);
    hitTester_ = std::make_unique<UnderlineHitTester>(sources_.underlines, sources_.focusGeometry, sources_.userEvents,
                                                      sources_.cardState, sources_.accessibility);
}

// Gives null for a display number that no window has.
std::shared_ptr<OverlayWindow> OverlayWindowController::window(std::uint32_t displayNumber) const {
    for (const auto& window : windows_.windows()) {
        if (window->overlayScreen().displayNumber == displayNumber) return window;
    }
    return nullptr;
}

}  // namespace Scribora
