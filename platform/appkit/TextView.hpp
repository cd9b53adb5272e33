#pragma once

// A plain text view: its text, whether the user may edit and select it, and
// the selection a click makes. A click places the insertion point at the
// end of the text when the view is selectable.

#include "platform/appkit/View.hpp"
#include "platform/foundation/TextRange.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform::appkit {

// Where a text view lays out its text.
struct TextContainer {
    ui::Size size;
};

class TextView : public View {
public:
    explicit TextView(ui::Rect frame = {});
    TextView(ui::Rect frame, std::shared_ptr<TextContainer> container);

    std::string string;
    bool isEditable = true;
    bool isSelectable = true;
    std::optional<foundation::TextRange> selectedRange;

    const std::shared_ptr<TextContainer>& textContainer() const { return container_; }
    void mouseDown(const Event& event) override;

private:
    std::shared_ptr<TextContainer> container_;
};

}  // namespace platform::appkit
