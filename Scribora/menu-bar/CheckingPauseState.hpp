#pragma once

// Whether and until when checking is paused. The checker holds the one
// current value; it starts as notPaused at every launch and is never stored.

#include "platform/runtime/Clock.hpp"

#include <string>

namespace Scribora {

class CheckingPauseState {
public:
    enum class Case { pausedUntil, notPaused, pausedIndefinitely };

    static CheckingPauseState pausedUntil(platform::runtime::WallTime end) { return {Case::pausedUntil, end}; }
    static CheckingPauseState notPaused() { return {Case::notPaused, {}}; }
    static CheckingPauseState pausedIndefinitely() { return {Case::pausedIndefinitely, {}}; }

    Case kind() const { return case_; }
    bool isPaused() const { return case_ != Case::notPaused; }
    // The end of a timed pause; meaningless for the other cases.
    platform::runtime::WallTime pausedUntilDate() const { return end_; }
    // A timed pause whose end is not after `now`.
    bool hasExpired(platform::runtime::WallTime now) const { return case_ == Case::pausedUntil && end_ <= now; }

    // "Paused until " and the end (short numeric date and time, current
    // locale and zone), "Not Paused", "Paused indefinitely".
    std::string description() const;

private:
    CheckingPauseState(Case kind, platform::runtime::WallTime end) : case_(kind), end_(end) {}

    Case case_;
    platform::runtime::WallTime end_;
};

}  // namespace Scribora
