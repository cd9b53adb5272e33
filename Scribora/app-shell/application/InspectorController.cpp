#include "Scribora/app-shell/application/InspectorController.hpp"

#include "Scribora/checking/InspectorView.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"

namespace Scribora {

namespace appkit = platform::appkit;

namespace {

constexpr platform::ui::Size kExpandedSize{600, 800};
constexpr platform::ui::Size kCollapsedSize{250, 180};
// Titled, closable, miniaturizable, resizable and a utility window.
constexpr appkit::WindowStyleMask kInspectorStyle{31};

}  // namespace

InspectorController& InspectorController::shared() {
    static InspectorController* const controller = new InspectorController();
    return *controller;
}

InspectorController::InspectorController()
    : log_(appLogger("InspectorController")), inspectorState_(std::make_unique<InspectorState>()) {
    // Each change is applied a turn later, with the flag as it is by then,
    // so the last of several quick changes wins.
    appkit::WeakRef<InspectorController> self(this);
    inspectorState_->collapseInspector()
        .sink([self](bool) {
            (void)platform::runtime::spawn(platform::runtime::Executor::main(), [self]() -> platform::runtime::Task<void> {
                if (auto* controller = self.get()) controller->applySizeRule();
                co_return;
            });
        })
        .store(subscriptions_);
}

void InspectorController::applySizeRule() {
    if (!window_) return;
    const bool collapsed = inspectorState_->collapseInspector().get();
    window_->setContentSize(collapsed ? kCollapsedSize : kExpandedSize);
    auto style = window_->styleMask();
    if (collapsed) {
        style.remove(appkit::WindowStyleMask::resizable);
    } else {
        style.insert(appkit::WindowStyleMask::resizable);
    }
    window_->setStyleMask(style);
    window_->setMinSize(kCollapsedSize);
}

void InspectorController::createWindow() {
    log_.debug("🪲 %s", "createWindow()");
    window_ = std::make_shared<appkit::Window>(platform::ui::Rect{}, kInspectorStyle, appkit::BackingStoreType::buffered,
                                               false);
    InspectorState* state = inspectorState_.get();
    window_->setContentView(std::make_shared<appkit::HostingView>([state] { return InspectorView{*state}.body(); }));
    window_->isMovableByWindowBackground = true;
    window_->title = "Inspector";
    window_->isReleasedWhenClosed = false;
    window_->setLevel(appkit::WindowLevel(appkit::WindowLevel::floating));
    window_->setDelegate(this);
    if (auto frame = platform::foundation::UserDefaults::standard().string(StandardDefaultsKey::debugInspectorWindowFrame))
        window_->setFrameFromDescriptor(*frame);
    window_->orderFrontRegardless();
}

void InspectorController::showInspector() {
    if (!window_) createWindow();
    if (!window_) return;
    applySizeRule();
    window_->orderFrontRegardless();
}

void InspectorController::windowWillClose(appkit::Window&) {
    auto defaults = platform::foundation::UserDefaults::standard();
    if (window_) {
        defaults.set(StandardDefaultsKey::debugInspectorWindowFrame, platform::foundation::PropertyValue(window_->frameDescriptor()));
    } else {
        defaults.removeObject(StandardDefaultsKey::debugInspectorWindowFrame);
    }
}

}  // namespace Scribora
