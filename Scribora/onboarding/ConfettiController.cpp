/*
 * Covers each screen with a borderless overlay window, runs particle emitters in it and takes all
 * the windows down after the burst. showConfetti() builds the windows, fills them through
 * makeEmitters() and keeps them in confettiWindows, which a task on the main executor later closes
 * and empties. The emitters are silent by themselves: an animation of the birth rate makes the
 * particles. Cells and behaviours are reached by name in animation key paths, so the names given
 * at creation must match those paths.
 */
#include "Scribora/onboarding/ConfettiController.hpp"

#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "platform/appkit/EmitterLayer.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Task.hpp"

#include <chrono>
#include <cmath>

namespace Scribora {

namespace appkit = platform::appkit;
namespace runtime = platform::runtime;
namespace ui = platform::ui;

namespace {

constexpr int kConfettiWindowLevel = 1000;

appkit::EmitterCell confettiCell(const ConfettiType& type) {
    appkit::EmitterCell cell;
    // addConfettiAnimations() builds its key path from this same name; with another name here the
    // fall would not reach the cell.
    cell.name = type.name();
    cell.beginTime = 0.1;
    // The layer's birthRate multiplies this one: at a layer value of 0.5 the cell makes 50
    // particles a second.
    cell.birthRate = 100;
    cell.lifetime = 10;
    cell.contents = textImage(type.symbol(), {100, 100});
    cell.emissionRange = M_PI;
    cell.spin = 4;
    cell.spinRange = 8;
    cell.velocityRange = 0;
    cell.yAcceleration = 0;
    cell.setValue("particleType", std::string("plane"));
    cell.setValue("orientationRange", M_PI);
    cell.setValue("orientationLongitude", M_PI / 2);
    cell.setValue("orientationLatitude", M_PI / 2);
    return cell;
}

std::shared_ptr<appkit::EmitterLayer> confettiEmitter(const ui::Rect& bounds) {
    auto emitter = std::make_shared<appkit::EmitterLayer>();
    // At zero the emitter makes nothing except while the birthRate animation raises the value.
    emitter->birthRate = 0;
    for (const auto& type : ConfettiType::all()) emitter->emitterCells.push_back(confettiCell(type));
    // The width, not the height: on a landscape screen the source lies above the top.
    emitter->emitterPosition = {bounds.midX(), bounds.maxX() - 100};
    emitter->emitterSize = {100, 100};
    emitter->emitterShape = appkit::EmitterShape::sphere;
    emitter->frame = bounds;
    emitter->backgroundColor = std::nullopt;
    emitter->beginTime = runtime::now();
    return emitter;
}

// Without the behaviour class the burst runs without behaviours.
void setConfettiBehaviors(appkit::EmitterLayer& emitter) {
    const auto* behaviorClass = appkit::EmitterBehaviorClass::named("CAEmitterBehavior");
    if (!behaviorClass) return;
    const auto make = [behaviorClass](const char* type) { return behaviorClass->perform("behaviorWithType:", type); };
    auto sideways = make("wave");
    sideways->setValue("force", std::vector<double>{100, 0, 0});
    sideways->setValue("frequency", 0.5);
    auto upDown = make("wave");
    upDown->setValue("force", std::vector<double>{0, 500, 0});
    upDown->setValue("frequency", 3.0);
    auto attractor = make("attractor");
    // The stiffness animation finds the behaviour by this name, in
    // "emitterBehaviors.attractor.stiffness".
    attractor->setValue("name", std::string("attractor"));
    attractor->setValue("falloff", -290.0);
    attractor->setValue("radius", 300.0);
    attractor->setValue("stiffness", 10.0);
    // Taken from the emitter's position, which must therefore be set first. With a source at (720,
    // 1340) the attractor sits at (720, 1360).
    attractor->setValue("position",
                        std::vector<double>{emitter.emitterPosition.x, emitter.emitterPosition.y + 20});
    attractor->setValue("zPosition", -70.0);
    emitter.emitterBehaviors = {sideways, upDown, attractor};
}

runtime::Duration confettiSeconds(double seconds) {
    return std::chrono::duration_cast<runtime::Duration>(std::chrono::duration<double>(seconds));
}

void addConfettiAnimations(appkit::EmitterLayer& emitter) {
    appkit::LayerAnimation stiffness;
    stiffness.keyPath = "emitterBehaviors.attractor.stiffness";
    stiffness.duration = confettiSeconds(3);
    stiffness.timing = appkit::TimingFunction::easeOut;
    // Key times are fractions of the duration: 0.4 of 3 seconds means the pull drops from 80 to 5
    // within the first 1.2 seconds.
    stiffness.keyTimes = {0, 0.4};
    stiffness.values = {80, 5};
    emitter.addAnimation(stiffness, stiffness.keyPath);

    appkit::LayerAnimation birth;
    birth.keyPath = "birthRate";
    birth.duration = confettiSeconds(1);
    // The multiplier runs from 1 to 0 in one second, so new particles appear only at the start and
    // the rest of the burst is their flight.
    birth.fromValue = 1;
    birth.toValue = 0;
    emitter.addAnimation(birth, birth.keyPath);

    appkit::LayerAnimation fall;
    fall.duration = confettiSeconds(6);
    // Over 6 seconds these fall at 0.3, 0.6, 3 and 6 seconds, so the particles hang at first and
    // are then pulled down ever harder.
    fall.keyTimes = {0.05, 0.1, 0.5, 1};
    fall.values = {0, -100, -2000, -4000};
    // The keyframes are the same for every type; only the key path changes, which also gives each
    // cell's animation a key of its own.
    for (const auto& type : ConfettiType::all()) {
        fall.keyPath = "emitterCells." + type.name() + ".yAcceleration";
        emitter.addAnimation(fall, fall.keyPath);
    }
}

}  // namespace

ConfettiType::ConfettiType(std::string symbol, ConfettiPosition position)
    : symbol_(std::move(symbol)), position_(position) {}

const std::string& ConfettiType::name() const {
    // The name must stay the same once handed out, since cells and key paths both use it. A copy
    // taken before the first call would make a different name, so callers here go through
    // references into all().
    if (name_.empty()) name_ = platform::foundation::Uuid::random().uuidString();
    return name_;
}

const std::vector<ConfettiType>& ConfettiType::all() {
    static const std::vector<ConfettiType> types = [] {
        std::vector<ConfettiType> made;
        for (auto position : {ConfettiPosition::foreground, ConfettiPosition::background}) {
            for (const char* symbol : {"\U0001F525", "\U0001F355", "\u270D\uFE0F"}) made.emplace_back(symbol, position);
        }
        return made;
    }();
    return types;
}

ConfettiController& ConfettiController::shared() {
    // Never deleted, so the pointer that the closing task captures stays valid for the life of the
    // process.
    static ConfettiController* const controller = new ConfettiController();
    return *controller;
}

std::vector<std::shared_ptr<appkit::EmitterLayer>> ConfettiController::makeEmitters(const ui::Rect& bounds) {
    auto front = confettiEmitter(bounds);
    auto back = confettiEmitter(bounds);
    // The second emitter is made to look further away: half-size particles, half opacity and a
    // slightly slower clock, on which one second of animation takes about 1.05 seconds.
    for (auto& cell : back->emitterCells) cell.scale = 0.5;
    back->opacity = 0.5;
    back->speed = 0.95;
    for (const auto& emitter : {front, back}) {
        // Behaviours come before animations because the stiffness animation refers to one of them.
        setConfettiBehaviors(*emitter);
        addConfettiAnimations(*emitter);
    }
    return {front, back};
}

void ConfettiController::showConfetti() {
    for (const auto& screen : appkit::Screen::screens()) {
        auto window = std::make_shared<appkit::Window>(
            screen.frame, appkit::WindowStyleMask::resizable | appkit::WindowStyleMask::fullSizeContentView);
        // The shared pointers own the window, so closing it must not release it as well.
        window->isReleasedWhenClosed = false;
        window->title = kWindowTitle;
        window->setCollectionBehavior(appkit::WindowCollectionBehavior::canJoinAllSpaces);
        window->hasShadow = false;
        window->setLevel(appkit::WindowLevel{kConfettiWindowLevel});
        window->ignoresMouseEvents = true;
        window->isOpaque = false;
        window->backgroundColor = ui::Color(ui::RGBA{0, 0, 0, 0});
        window->setContentView(std::make_shared<appkit::View>());
        window->makeKeyAndOrderFront();

        // The screen's frame may start away from zero, as on a second display, but the host view
        // and its layers use coordinates within the window, hence an origin of 0, 0.
        const ui::Rect bounds{0, 0, screen.frame.width, screen.frame.height};
        auto host = std::make_shared<appkit::View>(bounds);
        host->wantsLayer = true;
        host->layer().backgroundColor = ui::Color(ui::RGBA{0, 0, 0, 0});
        for (const auto& emitter : makeEmitters(bounds)) host->layer().addSublayer(emitter);
        window->contentView()->addSubview(host);
        // Keeps the window alive after this function returns, until the closing task clears the
        // list.
        confettiWindows.push_back(window);
    }
    (void)runtime::spawn(runtime::Executor::main(), [this]() -> runtime::Task<void> {
        // Cancellation only cuts the wait short; the windows are still closed below.
        try {
            co_await runtime::sleep(confettiSeconds(kBurstSeconds));
        } catch (const runtime::CancellationError&) {
        }
        for (const auto& window : confettiWindows) {
            if (auto* content = window->contentView()) content->layer().removeAllAnimations();
            window->close();
        }
        confettiWindows.clear();
    });
}

}  // namespace Scribora
