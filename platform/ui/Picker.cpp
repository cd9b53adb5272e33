#include "platform/ui/Picker.hpp"

namespace platform::ui {

namespace {

const EnvironmentKey<bool> pickerLabelsHiddenKey{"labelsHidden", false};

constexpr double kPickerSegmentRadius = 5;

View pickerSegmentView(const PickerSegment& segment) {
    const auto shape = Shape::roundedRectangle(kPickerSegmentRadius, RoundedCornerStyle::continuous);
    View face = segment.label.lineLimit(1)
                    .padding(EdgeInsets{3, 8, 3, 8})
                    .frame(FrameOptions{.maxWidth = kInfinity});
    if (segment.isSelected) {
        face = face.background(ShapeStyle(Color::whiteColor()), shape).shadow(Color::black().opacity(0.15), 1, 0, 0.5);
    }
    return Button(face.contentShape(Shape::rectangle()), segment.choose)
        .buttonStyle(ButtonStyles::plain())
        .accessibilityIdentifier(segment.accessibilityIdentifier)
        .accessibilityValue(segment.isSelected ? "selected" : "");
}

}  // namespace

View SegmentedPicker(View label, std::vector<PickerSegment> segments) {
    std::string selected;
    ViewList views;
    for (const auto& segment : segments) {
        if (segment.isSelected) selected = segment.accessibilityIdentifier;
        views.push_back(pickerSegmentView(segment));
    }
    const View control = HStack(VerticalAlignment::center, 2, std::move(views))
                             .padding(2)
                             .background(ShapeStyle(Color::black().opacity(0.06)),
                                         Shape::roundedRectangle(kPickerSegmentRadius + 2, RoundedCornerStyle::continuous));
    return ReadEnvironment([label = std::move(label), control](const EnvironmentValues& environment) {
               if (environment.get(pickerLabelsHiddenKey)) return control;
               return HStack(VerticalAlignment::center, 8, {label, control});
           })
        .accessibilityValue(selected);
}

View MenuButtonFace(View content) {
    const auto shape = Shape::roundedRectangle(kPickerSegmentRadius, RoundedCornerStyle::continuous);
    return HStack(VerticalAlignment::center, 6,
                  {content.lineLimit(1).layoutPriority(1), Spacer(0),
                   SystemImage("chevron.down").font(Font::system(9, FontWeight::semibold))})
        .padding(EdgeInsets{3, 8, 3, 6})
        .background(ShapeStyle(Color::whiteColor()), shape)
        .overlay(Stroke(shape, ShapeStyle(Color::black().opacity(0.15))));
}

View MenuPicker(View label, std::vector<PickerSegment> options) {
    std::string selected;
    View face = Text("");
    ViewList items;
    for (const auto& option : options) {
        if (option.isSelected) {
            selected = option.accessibilityIdentifier;
            face = option.label;
        }
        items.push_back(Button(option.label, option.choose)
                            .accessibilityIdentifier(option.accessibilityIdentifier)
                            .accessibilityValue(option.isSelected ? "selected" : ""));
    }
    const View control = Menu(MenuButtonFace(face), std::move(items));
    return ReadEnvironment([label = std::move(label), control](const EnvironmentValues& environment) {
               if (environment.get(pickerLabelsHiddenKey)) return control;
               return HStack(VerticalAlignment::center, 8, {label, control});
           })
        .accessibilityValue(selected);
}

View labelsHidden(View view) { return view.environment(pickerLabelsHiddenKey, true); }

}  // namespace platform::ui
