/*
 * Builds the recorder control from the shared KeyboardShortcuts state: the stored combination and
 * the name being recorded decide text, colours and whether there is a clear button. The control
 * keeps no state of its own; taps and clears go to KeyboardShortcuts, and observing its display
 * causes the next redraw.
 */
#include "platform/services/ShortcutRecorder.hpp"

namespace platform::services {

namespace {

constexpr const char* kRecordPrompt = "Record Shortcut";
constexpr const char* kRecordingPrompt = "Press Shortcut";

}  // namespace

std::string ShortcutRecorder::identifier(const KeyboardShortcuts::Name& name) {
    return "ShortcutRecorder." + name.rawValue();
}

ui::View ShortcutRecorder::body() const {
    const auto current = KeyboardShortcuts::getShortcut(name);
    // Recording is shared by all controls, so the raw names are compared to highlight just the one
    // that is being recorded.
    const bool recording = KeyboardShortcuts::recordingName() == name.rawValue();
    const std::optional<std::string> text = current ? current->description() : std::nullopt;
    // The recording prompt wins over a stored combination. A combination without a description
    // falls back to the record prompt, in the secondary colour.
    const std::string shown = recording ? kRecordingPrompt : text.value_or(kRecordPrompt);
    // The closures below take copies, because they can run after this recorder value is gone.
    const auto recorded = name;
    const auto changed = onChange;

    ui::ViewList content{
        ui::Text(shown)
            .font(ui::Font::system(13))
            .foregroundColor(recording || !text ? ui::Color::secondary() : ui::Color::primary())
            .lineLimit(1)
            .layoutPriority(1),
        ui::Spacer(),
    };
    // While recording there is no clear button, even when a combination is stored.
    if (current && !recording) {
        content.push_back(ui::Button(ui::SystemImage("xmark.circle.fill").foregroundColor(ui::Color::secondary()),
                                     [recorded, changed] {
                                         // The combination is removed before the callback runs, so
                                         // a callback that reads the name's shortcut finds the
                                         // cleared state.
                                         KeyboardShortcuts::setShortcut(std::nullopt, recorded);
                                         if (changed) changed(std::nullopt);
                                     })
                              .buttonStyle(ui::ButtonStyles::plain())
                              .accessibilityIdentifier(identifier(name) + ".clear"));
    }
    return ui::HStack(ui::VerticalAlignment::center, 4, std::move(content))
        .padding(ui::Edges::horizontal, 8)
        .frame(kWidth, kHeight)
        .background(ui::ShapeView(ui::Shape::roundedRectangle(6),
                                  ui::ShapeStyle(recording ? ui::Color::accent().opacity(0.12) : ui::Color::controlBackground()),
                                  ui::ShapeStyle(recording ? ui::Color::accent() : ui::Color::separator())))
        .contentShape(ui::Shape::rectangle())
        .onTapGesture([recorded, changed] { KeyboardShortcuts::startRecording(recorded, changed); })
        .accessibilityIdentifier(identifier(name))
        .accessibilityValue(shown)
        .observe(KeyboardShortcuts::display());
}

}  // namespace platform::services
