// Keys that reach a simulated text view, and the edits of web areas and web
// runtimes' editors, whose text is held by the static texts below them.

#include "platform/desktop/Desktop.hpp"

#include "platform/appkit/Pasteboard.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace platform::desktop {

namespace {

constexpr std::uint16_t kAKey = 0;
constexpr std::uint16_t kDeleteKey = 51;
constexpr std::uint16_t kVKey = 9;
constexpr std::uint16_t kLeftArrowKey = 123;
constexpr std::uint16_t kRightArrowKey = 124;
constexpr std::uint16_t kPageUpKey = 116;

// UTF-16 length of the user-perceived character that starts at `offset`
// (direction 1) or ends there (direction -1); 0 at the text's edge.
std::int64_t characterLength(std::u16string_view text, std::int64_t offset, int direction) {
    if (direction > 0) {
        if (offset >= static_cast<std::int64_t>(text.size())) return 0;
        return static_cast<std::int64_t>(foundation::graphemePrefix(text.substr(static_cast<std::size_t>(offset)), 1).size());
    }
    if (offset <= 0) return 0;
    const std::u16string_view before = text.substr(0, static_cast<std::size_t>(offset));
    return offset - static_cast<std::int64_t>(foundation::graphemePrefix(before, foundation::graphemeCount(before) - 1).size());
}

}  // namespace

std::u16string Desktop::editableText(const Node& node) const {
    if (node.text()) return *node.text();
    return holdsTextBelow(node) ? containerText(node) : std::u16string();
}

void Desktop::storeText(Node& node, std::u16string text) {
    AttributeValue& value = node.attributes["AXValue"];
    if (auto* attributed = std::get_if<AttributedText>(&value.storage)) attributed->string = std::move(text);
    else value = std::move(text);
}

void Desktop::replaceContainerSelection(Node& container, std::u16string_view replacement) {
    const std::vector<Segment> segments = segmentsOf(container);
    const auto total = segments.empty() ? std::int64_t{0} : segments.back().offset + segments.back().length;
    const TextRange selection = container.selection.value_or(TextRange{total, 0});
    const std::int64_t start = std::clamp<std::int64_t>(selection.location, 0, total);
    const std::int64_t end = std::clamp<std::int64_t>(selection.location + selection.length, start, total);
    // The static text that takes the replacement: the first one the selected
    // text reaches into; for a caret, the first one it stands in or at the end of.
    const auto isText = [](const Segment& segment) { return !segment.emptyParagraph && !segment.object; };
    const auto reachedBy = [&](const Segment& segment) {
        return isText(segment) && segment.offset < end && start < segment.offset + segment.length;
    };
    const auto standsAt = [&](const Segment& segment) {
        return isText(segment) && segment.offset <= start && start <= segment.offset + segment.length;
    };
    auto holder = std::find_if(segments.begin(), segments.end(), reachedBy);
    if (holder == segments.end()) holder = std::find_if(segments.begin(), segments.end(), standsAt);
    const bool inserted = holder != segments.end();
    std::optional<NodeId> paragraphAtStart;
    std::vector<NodeId> selectedParagraphs;
    std::vector<NodeId> selectedObjects;
    for (const Segment& segment : segments) {
        const std::int64_t segmentEnd = segment.offset + segment.length;
        if (segment.emptyParagraph) {
            // A blank line whose line feed is selected goes away.
            if (segment.offset == start && !paragraphAtStart) paragraphAtStart = segment.node->id;
            if (start <= segment.offset && segmentEnd <= end) selectedParagraphs.push_back(segment.node->id);
            continue;
        }
        if (segment.object) {
            // A selected image goes with the text around it, as an editor's embed does.
            if (start <= segment.offset && segmentEnd <= end) selectedObjects.push_back(segment.node->id);
            continue;
        }
        // The selected parts of the other static texts are removed.
        const bool holdsStart = inserted && &segment == &*holder;
        const std::int64_t from = std::max(start, segment.offset);
        const std::int64_t to = std::min(end, segmentEnd);
        if (!holdsStart && from >= to) continue;
        Node& text = *findNode(segment.node->id);
        std::u16string value = segmentText(segment);
        value.replace(static_cast<std::size_t>(from - segment.offset), static_cast<std::size_t>(std::max<std::int64_t>(0, to - from)),
                      holdsStart ? replacement : std::u16string_view());
        if (segment.hidden) {
            text.hiddenText = std::move(value);
        } else {
            storeText(text, std::move(value));
        }
        announce("AXValueChanged", linkOf(text));
    }
    const NodeId containerId = container.id;
    if (!inserted && !replacement.empty() && isComposedEditor(container)) {
        // No static text where the selection starts (a blank line, an empty
        // editor): the typed text becomes the blank line's own text.
        ElementSpec spec;
        spec.attributes["AXRole"] = std::u16string(u"AXStaticText");
        spec.attributes["AXValue"] = std::u16string(replacement);
        addElement(paragraphAtStart.value_or(containerId), std::move(spec));
        if (paragraphAtStart) std::erase(selectedParagraphs, *paragraphAtStart);
    }
    for (const NodeId paragraph : selectedParagraphs) removeElement(paragraph);
    for (const NodeId object : selectedObjects) removeElement(object);
    // A listener told of the changes may have removed the container.
    if (Node* after = findNode(containerId)) after->selection = TextRange{start + static_cast<std::int64_t>(replacement.size()), 0};
}

void Desktop::moveSelection(Node& node, int direction, bool extend) {
    const std::u16string text = editableText(node);
    const auto length = static_cast<std::int64_t>(text.size());
    TextRange selection = node.selection.value_or(TextRange{length, 0});
    const std::int64_t end = selection.location + selection.length;
    if (extend) {
        // The selection's start is its anchor: Shift+Right grows the end,
        // Shift+Left takes it back and then grows the selection leftwards.
        if (direction > 0) selection.length += characterLength(text, end, 1);
        else if (selection.length > 0) selection.length -= characterLength(text, end, -1);
        else {
            const std::int64_t step = characterLength(text, selection.location, -1);
            selection = {selection.location - step, step};
        }
    } else if (selection.length > 0) {
        selection = {direction > 0 ? end : selection.location, 0};
    } else {
        const std::int64_t step = characterLength(text, selection.location, direction);
        selection = {selection.location + direction * step, 0};
    }
    if (node.selection == selection) return;
    node.selection = selection;
    announce("AXSelectedTextChanged", linkOf(node));
}

void Desktop::selectAll(Node& node) {
    const TextRange all{0, static_cast<std::int64_t>(editableText(node).size())};
    if (node.selection == all) return;
    node.selection = all;
    announce("AXSelectedTextChanged", linkOf(node));
}

void Desktop::pageUp(const Node& focused) {
    const Node* area = &focused;
    while (area && area->role() != "AXScrollArea") area = area->parent ? findNode(area->parent) : nullptr;
    if (!area || !area->frame) return;
    // The content moves down by a page, no further than its top at the area's.
    std::optional<double> contentTop;
    for (const NodeId child : area->children) {
        const Node* content = findNode(child);
        if (!content || !content->frame || content->role() == "AXScrollBar") continue;
        contentTop = std::min(contentTop.value_or(content->frame->minY()), content->frame->minY());
    }
    if (!contentTop) return;
    const double dy = std::min(area->frame->height(), area->frame->minY() - *contentTop);
    if (dy <= 0) return;
    for (const NodeId child : area->children) {
        const Node* content = findNode(child);
        if (content && content->role() != "AXScrollBar") offsetSubtree(child, 0, dy);
    }
    announceLayoutChanged(*area);
}

void Desktop::applyKeyDown(std::uint16_t keyCode, std::uint64_t modifierFlags, std::u16string_view text) {
    std::lock_guard lock(mutex_);
    const auto focused = focusedElement();
    Node* node = focused ? findNode(*focused) : nullptr;
    if (!node || (!node->text() && !holdsTextBelow(*node))) return;
    const bool command = (modifierFlags & kCGEventFlagMaskCommand) != 0;
    // A text view types nothing for a key held with Control.
    const bool control = (modifierFlags & kCGEventFlagMaskControl) != 0;
    if (keyCode == kDeleteKey) {
        deleteBackward();
    } else if (command && keyCode == kAKey) {
        selectAll(*node);
    } else if (command && keyCode == kVKey) {
        if (const auto pasted = appkit::Pasteboard::general().string(appkit::PasteboardType::string)) {
            insertText(foundation::toUtf16(*pasted));
        }
    } else if (keyCode == kPageUpKey) {
        pageUp(*node);
    } else if (keyCode == kLeftArrowKey || keyCode == kRightArrowKey) {
        moveSelection(*node, keyCode == kRightArrowKey ? 1 : -1, (modifierFlags & kCGEventFlagMaskShift) != 0);
    } else if (!text.empty() && !command && !control) {
        insertText(text);
    }
}

}  // namespace platform::desktop
