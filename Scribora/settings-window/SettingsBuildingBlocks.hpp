#pragma once

// The common look of the settings tabs: a labelled row, a framed group box,
// a banner for a feature the configuration locks, and the General tab's
// footer. They keep no state: what they show comes from their inputs.

#include "platform/ui/View.hpp"

#include <functional>
#include <string>

namespace Scribora {

// A label column of a fixed width, its content 16 points to the right; long
// labels wrap inside the column, so the contents of a tab line up.
struct PreferencesRowView {
    static constexpr double kLabelWidth = 140;
    static constexpr double kSpacing = 16;

    std::string label;  // already localized
    std::function<platform::ui::View()> content;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// A padded box on the sunken colour with a thin rounded border; the box
// follows its padded content.
struct SettingsGroupContainer {
    double spacing;  // between the children
    platform::ui::ViewList content;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct LockedFeatureBanner {
    std::string infoText;
    std::string buttonLabel;
    std::function<void()> buttonAction;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// The year, the application's version and the privacy policy link.
struct SettingsFooterView {
    int year;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
