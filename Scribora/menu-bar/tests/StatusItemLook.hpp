#pragma once

// What the status item shows, read from its layers: the picture, the title,
// the icon's opacity, the background and loading overlays (and whether the
// latter spins), and the button's accessibility label and value.

#include "Scribora/menu-bar/MenuBarExtraController.hpp"

#include <optional>
#include <ostream>
#include <string>

namespace Scribora::testing {

struct StatusItemLook {
    std::string image;  // "" for none
    std::string title;
    double opacity = 1;
    bool background = false;
    bool loading = false;
    bool spinning = false;
    std::string label;
    std::optional<std::string> value;
    friend bool operator==(const StatusItemLook&, const StatusItemLook&) = default;
    friend std::ostream& operator<<(std::ostream& out, const StatusItemLook& look) {
        return out << "{image " << look.image << ", title '" << look.title << "', opacity " << look.opacity
                   << ", background " << look.background << ", loading " << look.loading << ", spinning "
                   << look.spinning << ", label '" << look.label << "', value '" << look.value.value_or("none")
                   << "'}";
    }

    static StatusItemLook of(MenuBarExtraController& item) {
        auto* button = item.statusItem().button();
        StatusItemLook look;
        const auto& image = item.iconImageView().image;
        look.image = image ? image->name : "";
        look.title = button->title;
        look.opacity = item.iconImageView().layer().opacity;
        look.background = !item.backgroundImageView().isHidden();
        look.loading = !item.loadingImageView().isHidden();
        look.spinning = !item.loadingImageView().layer().animationKeys().empty();
        look.label = button->accessibility().label;
        look.value = button->accessibility().value;
        return look;
    }
};

}  // namespace Scribora::testing
