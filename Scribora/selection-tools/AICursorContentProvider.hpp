#pragma once

// What drives the AI cursor's content: whether it is to be shown, whether its
// expanded form is open, what hovering does and what a click opens. Providers
// are compared by identity. Main thread only.

#include <string>

namespace Scribora {

class AICursorContentProvider {
public:
    virtual ~AICursorContentProvider() = default;

    virtual bool isVisible() const = 0;
    virtual bool isExpanded() const = 0;
    virtual bool isHovered() const = 0;
    // Set by the cursor's views while the pointer is over the cursor.
    virtual void setHovered(bool hovered) = 0;
    virtual void triggerToolbox() = 0;
    // The provider's name in log lines.
    virtual std::string description() const = 0;
};

}  // namespace Scribora
