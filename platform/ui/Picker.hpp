#pragma once

// A choice among tagged options in the segmented look: one segment per
// option, side by side, the selected one raised. The selection is an
// optional value through a binding (an option may stand for no value);
// choosing a segment, by a click or a test's tap on its accessibility
// identifier, writes its tag. The picker's label shows before the segments
// unless `labelsHidden()` is in force; tree dumps and renders show the
// selection (the picker's accessibility value is the selected segment's
// identifier).

#include "platform/ui/View.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

template <class Tag>
struct PickerOption {
    View label;
    std::optional<Tag> tag;
    std::string accessibilityIdentifier;
};

// The erased segments behind Picker.
struct PickerSegment {
    View label;
    std::string accessibilityIdentifier;
    bool isSelected = false;
    std::function<void()> choose;
};
View SegmentedPicker(View label, std::vector<PickerSegment> segments);
// The menu look: a button showing the selected option that opens a menu of
// all options, each chosen as menu items are (by its identifier).
View MenuPicker(View label, std::vector<PickerSegment> options);
// The bordered face of a menu button: its content and a chevron in a bezel.
View MenuButtonFace(View content);

enum class PickerStyle { segmented, menu };

template <class Tag>
View Picker(View label, Binding<std::optional<Tag>> selection, std::vector<PickerOption<Tag>> options,
            PickerStyle style = PickerStyle::segmented) {
    const std::optional<Tag> selected = selection.get();
    std::vector<PickerSegment> segments;
    segments.reserve(options.size());
    for (auto& option : options) {
        segments.push_back(PickerSegment{std::move(option.label), std::move(option.accessibilityIdentifier),
                                         option.tag == selected,
                                         [selection, tag = option.tag] { selection.set(tag); }});
    }
    if (style == PickerStyle::menu) return MenuPicker(std::move(label), std::move(segments));
    return SegmentedPicker(std::move(label), std::move(segments));
}

// Hides the labels of the pickers inside.
View labelsHidden(View view);

}  // namespace platform::ui
