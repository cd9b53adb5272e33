#pragma once

// A five-second confetti burst over every screen: a transparent,
// click-through window per screen with two particle emitters. Main thread
// only.

#include "platform/ui/Geometry.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform::appkit {
class EmitterLayer;
class Window;
}

namespace Scribora {

enum class ConfettiPosition { foreground, background };

class ConfettiType {
public:
    ConfettiType(std::string symbol, ConfettiPosition position);
    const std::string& symbol() const { return symbol_; }
    ConfettiPosition position() const { return position_; }
    // Names the type's emitter cell: a new UUID's text, made on first use.
    const std::string& name() const;

    // For each position, one type per symbol: six in all, made once.
    static const std::vector<ConfettiType>& all();

private:
    std::string symbol_;
    ConfettiPosition position_;
    mutable std::string name_;
};

class ConfettiController {
public:
    static constexpr double kBurstSeconds = 5;
    static constexpr const char* kWindowTitle = "Confetti Overlay";

    static ConfettiController& shared();

    // Starts a burst on all screens and returns at once.
    void showConfetti();
    // The two emitters of a screen of these bounds, starting now with their
    // behaviours and animations: the full-size one, then the half-size one.
    static std::vector<std::shared_ptr<platform::appkit::EmitterLayer>> makeEmitters(const platform::ui::Rect& bounds);

    std::vector<std::shared_ptr<platform::appkit::Window>> confettiWindows;

private:
    ConfettiController() = default;
};

}  // namespace Scribora
