/*
 * Keeps a layer's keyed animations and drops finite ones through tasks posted to the main
 * executor. addAnimation lists an animation, reports its length to the open transaction and posts
 * its removal; animationTransaction collects those lengths around a callback and posts the
 * completion after the longest. The two meet in one file-wide pointer, so an addition counts only
 * while the callback is running.
 */
#include "platform/appkit/Layer.hpp"

#include "platform/runtime/Executor.hpp"

#include <algorithm>
#include <cmath>

namespace platform::appkit {

namespace {

// The transaction being built, if any: the longest finite animation so far.
std::optional<runtime::Duration>* openTransaction = nullptr;

// Counts below one run as one: 200 ms lasts 200 ms with a repeatCount of 0.5 and 600 ms with 3.
// Endless animations must be ruled out first, since infinity does not convert to a Duration.
runtime::Duration totalDuration(const LayerAnimation& animation) {
    const double repeats = std::max(animation.repeatCount, 1.0);
    return std::chrono::duration_cast<runtime::Duration>(animation.duration * repeats);
}

}  // namespace

void Layer::addAnimation(LayerAnimation animation, const std::string& key) {
    // Marks this addition: a removal posted for an earlier animation under the same key finds
    // another number and leaves the newer one listed.
    const auto generation = nextGeneration_++;
    const bool endless = animation.isEndless();
    const auto runTime = endless ? runtime::Duration{} : totalDuration(animation);
    // Must come before the move into the map, which empties `animation`.
    animationAdded(key, animation);
    animations_[key] = Running{std::move(animation), generation};
    if (endless) return;
    if (openTransaction) {
        auto& longest = *openTransaction;
        if (!longest || *longest < runTime) longest = runTime;
    }
    std::weak_ptr<Layer> weakSelf = weak_from_this();
    auto finish = [weakSelf, key, generation] {
        auto self = weakSelf.lock();
        if (!self) return;
        auto it = self->animations_.find(key);
        if (it != self->animations_.end() && it->second.generation == generation) self->animations_.erase(it);
    };
    // A layer not owned by a shared_ptr cannot be reached later; its finite
    // animations then simply stay listed.
    if (!weakSelf.expired()) runtime::Executor::main().postAfter(runTime, finish);
}

void Layer::removeAnimation(const std::string& key) {
    // A key that is not listed, such as one whose animation has run out, triggers no hook.
    if (animations_.erase(key)) animationsRemoved(key);
}

void Layer::removeAllAnimations() {
    if (animations_.empty()) return;
    animations_.clear();
    animationsRemoved(std::nullopt);
}

const LayerAnimation* Layer::animation(const std::string& key) const {
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : &it->second.animation;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, running] : animations_) keys.push_back(key);
    return keys;
}

void animationTransaction(const std::function<void()>& changes, std::function<void()> completion) {
    std::optional<runtime::Duration> longest;
    // The collector lives in this stack frame, so the outer pointer is put back on both ways out;
    // later additions would otherwise write through a dangling pointer.
    auto* outer = openTransaction;
    openTransaction = &longest;
    try {
        changes();
    } catch (...) {
        openTransaction = outer;
        throw;
    }
    openTransaction = outer;
    if (!completion) return;
    if (longest)
        runtime::Executor::main().postAfter(*longest, std::move(completion));
    else
        runtime::Executor::main().post(std::move(completion));
}

}  // namespace platform::appkit
