#pragma once

#include "platform/runtime/Clock.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <string>
#include <vector>

namespace platform::ui {

class ViewHost;

// A named sample of a view, for rendering by name (tools/render-preview).
struct Preview {
    std::string name;
    std::function<View()> body;
    Size size = {};  // zero: the view's own fitting size
    ColorScheme colorScheme = ColorScheme::light;
    // Run on the sized host before the render: moves the pointer over a
    // control to show its hovered look, for instance.
    std::function<void(ViewHost&)> prepare = {};
    // How long a virtual clock runs after `prepare`, so that a view that
    // reveals or sweeps on the clock is drawn at that moment of it.
    runtime::Duration settle = {};
};

class PreviewRegistry {
public:
    static PreviewRegistry& shared();
    void add(Preview preview);  // a later preview of the same name replaces the earlier
    const Preview* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::vector<Preview> previews_;
};

// Registers a preview at start-up: `static PreviewRegistration card{{"card", [] { return ...; }}};`
// Link the library that holds it whole (WHOLE_ARCHIVE) so that the registration is kept.
struct PreviewRegistration {
    explicit PreviewRegistration(Preview preview) { PreviewRegistry::shared().add(std::move(preview)); }
};

}  // namespace platform::ui
