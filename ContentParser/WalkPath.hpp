#pragma once

// The containers a recursive walk of another application's tree is inside,
// from its start down to the current one. A container met again means the
// tree loops back on itself; more than kMaximumWalkDepth of them, a tree
// deeper than any walk goes. Either way the walk does not enter it, so every
// walk ends, on any tree.
//
//   WalkPath path{log, "parseChildren"};
//   if (auto step = path.enter(child)) walk(child, path);

#include "platform/accessibility/AXUIElement.hpp"
#include "platform/foundation/Logger.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace ContentParser {

using platform::accessibility::AXUIElement;

class WalkPath {
public:
    // Leaves its container when it ends; false when the container was refused.
    class Step {
    public:
        Step(Step&& other) noexcept : path_(other.path_), element_(std::move(other.element_)) { other.path_ = nullptr; }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        Step& operator=(Step&&) = delete;
        ~Step() {
            if (path_) path_->containers_.erase(element_);
        }
        explicit operator bool() const { return path_ != nullptr; }

    private:
        friend class WalkPath;
        Step(WalkPath* path, AXUIElement element) : path_(path), element_(std::move(element)) {}
        WalkPath* path_;
        AXUIElement element_;
    };

    // `operation` names the walk in the log line of a refused container.
    WalkPath(const platform::foundation::Logger& log, std::string operation)
        : log_(log), operation_(std::move(operation)) {}

    [[nodiscard]] Step enter(const AXUIElement& element);
    std::size_t depth() const { return containers_.size(); }

private:
    const platform::foundation::Logger& log_;
    std::string operation_;
    std::unordered_set<AXUIElement> containers_;
};

}  // namespace ContentParser
