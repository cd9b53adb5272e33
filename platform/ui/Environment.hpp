#pragma once

#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Text.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

enum class ControlSize { mini, small, regular, large };
const char* toString(ControlSize size);

// A value handed down the view tree under a key of its own. Declare keys as
// inline constants: `inline const EnvironmentKey<PanelStyle> panelStyleKey{"panelStyle", PanelStyle{}};`
template <class T>
struct EnvironmentKey {
    std::string name;
    T defaultValue;
};

// What a view inherits from its container. Modifiers change it for a view and
// everything inside it.
struct EnvironmentValues {
    ColorScheme colorScheme = ColorScheme::light;
    Font font;  // default text font: Open Sans 13
    std::optional<ShapeStyle> foregroundStyle;  // none: the primary label colour
    std::optional<int> lineLimit;
    TextAlignment multilineTextAlignment = TextAlignment::leading;
    TruncationMode truncationMode = TruncationMode::tail;
    bool isEnabled = true;
    ControlSize controlSize = ControlSize::regular;
    // Opens a link (a Link view or a link run of a text); answers whether it did.
    std::function<bool(const std::string& url)> openURL;

    template <class T>
    const T& get(const EnvironmentKey<T>& key) const {
        auto it = custom_.find(&key);
        return it == custom_.end() ? key.defaultValue : *static_cast<const T*>(it->second.get());
    }
    template <class T>
    void set(const EnvironmentKey<T>& key, T value) {
        custom_[&key] = std::make_shared<T>(std::move(value));
    }
    template <class T>
    bool has(const EnvironmentKey<T>& key) const { return custom_.count(&key) != 0; }

    // The foreground colour for text and template images.
    ShapeStyle resolvedForeground() const { return foregroundStyle.value_or(ShapeStyle(Color::primary())); }

private:
    std::map<const void*, std::shared_ptr<const void>> custom_;
};

}  // namespace platform::ui
