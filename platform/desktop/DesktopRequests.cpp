// How the simulated applications answer accessibility requests: stored
// attributes, the attributes every element computes (tree, focus, frame,
// selection), text parameterized by range and text markers of web areas.

#include "platform/desktop/Desktop.hpp"

#include "platform/foundation/PrivacyAccess.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace platform::desktop {

namespace {

constexpr std::string_view kWebArea = "AXWebArea";

bool isWebArea(const Node& node) { return node.role() == kWebArea; }

// Counted in UTF-16 units, like all offsets and ranges here; 0 for an element without text.
std::int64_t textLength(const Node& node) { return node.text() ? static_cast<std::int64_t>(node.text()->size()) : 0; }

// The part of `range` inside 0...length, or nothing when it starts outside.
std::optional<TextRange> withinText(TextRange range, std::int64_t length) {
    // For a length of 10, {8, 5} is cut to {8, 2} and {10, 3} to the empty {10, 0}, while {11, 0}
    // gives nothing.
    if (range.location < 0 || range.length < 0 || range.location > length) return std::nullopt;
    return TextRange{range.location, std::min(range.length, length - range.location)};
}

// The range must start inside the text or at its end, since substr throws beyond that; withinText
// establishes this for ranges that clients send.
std::u16string substring(const std::u16string& text, TextRange range) {
    return text.substr(static_cast<std::size_t>(range.location), static_cast<std::size_t>(range.length));
}

// Builds a minimal RTF document in plain ASCII. The space after each control word ends it and is
// not part of the text.
Data richText(std::u16string_view text) {
    std::string body = "{\\rtf1\\ansi ";
    for (const char16_t unit : text) {
        // These three characters are RTF syntax and need a backslash to stand for themselves.
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            body += '\\';
            body += static_cast<char>(unit);
        } else if (unit == u'\n') {
            body += "\\par ";
        } else if (unit < 0x80) {
            body += static_cast<char>(unit);
        } else {
            body += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
        }
    }
    body += "}";
    return Data(body.begin(), body.end());
}

// These lists serve twice: they name what an element offers and gate the branch that answers it.
// The last name without a test of its own is answered by that branch's final return, so a name
// added here needs its own test before that return.
const std::vector<std::string> kTextAttributes = {"AXNumberOfCharacters", "AXSelectedTextRange", "AXSelectedText",
                                                  "AXVisibleCharacterRange", "AXInsertionPointLineNumber"};
const std::vector<std::string> kTextParameterized = {"AXStringForRange", "AXAttributedStringForRange",
                                                     "AXBoundsForRange", "AXRTFForRange", "AXLineForIndex",
                                                     "AXRangeForLine"};
// Only the list of names; serveNode answers each one by its own test, so the two have to be kept
// in step.
const std::vector<std::string> kWebAreaAttributes = {"AXStartTextMarker", "AXEndTextMarker",
                                                     "AXSelectedTextMarkerRange"};
const std::vector<std::string> kMarkerParameterized = {
    "AXTextMarkerForIndex",       "AXIndexForTextMarker",          "AXStringForTextMarkerRange",
    "AXBoundsForTextMarkerRange", "AXTextMarkerRangeForUIElement", "AXAttributedStringForTextMarkerRange"};

// Turns a configured fault into the answer the client gets. The real answer is needed only for a
// wrong type, to pick a value of another kind.
Answer faultAnswer(const Fault& fault, const Answer& real) {
    switch (fault.kind) {
    case FaultKind::noValue: return Answer::error(Status::noValue);
    case FaultKind::unsupported: return Answer::error(Status::attributeUnsupported);
    case FaultKind::cannotComplete: return Answer::error(Status::cannotComplete);
    case FaultKind::invalidElement: return Answer::error(Status::invalidElement);
    case FaultKind::wrongType:
        // A value given with the fault wins over the made-up ones below.
        if (fault.value) return Answer::of(*fault.value);
        // Something that is never what was asked for.
        if (real.value.get<std::int64_t>() || real.value.get<double>() || real.value.get<bool>()) {
            return Answer::of(std::u16string(u"wrong type"));
        }
        // Also the result when the real answer was an error and holds no value, so this fault
        // turns a failed read into one that returns 0.
        return Answer::of(std::int64_t{0});
    }
    return real;
}

}  // namespace

// Called by methods that already hold mutex_, which therefore has to be recursive.
bool Desktop::exists(const ElementLink& element) const {
    std::lock_guard lock(mutex_);
    if (element.isSystemWide()) return true;
    if (element.isApplication()) return findApplication(element.pid) != nullptr;
    const Node* node = findNode(element.node);
    // A link pairs a node with its process; one that names a live node under another pid counts as
    // dead.
    return node && node->pid == element.pid;
}

// ---- web-area text -----------------------------------------------------------

// An editor's paragraph that holds nothing (or only an empty group): the
// editor shows it as a blank line.
bool Desktop::isEmptyParagraph(const Node& node, const Node& editor) const {
    // Only direct children of the editor qualify; an empty group deeper down is not a line of its
    // own.
    if (node.parent != editor.id || node.role() != "AXGroup") return false;
    if (node.children.empty()) return true;
    const Node* only = node.children.size() == 1 ? findNode(node.children.front()) : nullptr;
    return only && only->role() == "AXGroup" && only->children.empty();
}

// Flattens the tree below a container into consecutive pieces of text in document order. Each
// offset is the sum of the lengths before it, so the last offset plus its length is the length of
// containerText(). The segments borrow node pointers, so use them before the tree changes.
std::vector<Desktop::Segment> Desktop::segmentsOf(const Node& container) const {
    std::vector<Segment> segments;
    std::int64_t offset = 0;
    const bool editor = isComposedEditor(container);
    // Children are pushed in reverse so that the first child is popped first, which gives document
    // order.
    std::vector<NodeId> pending(container.children.rbegin(), container.children.rend());
    while (!pending.empty()) {
        const Node* node = findNode(pending.back());
        pending.pop_back();
        if (!node) continue;
        if (editor && isEmptyParagraph(*node, container)) {
            // Stands for a single line feed. The group's children are not visited, as is also the
            // case for images and hidden text.
            segments.push_back({node, offset, 1, true});
            offset += 1;
            continue;
        }
        // Only a composed editor counts an image as a character. In other containers an image adds
        // no length.
        if (editor && node->role() == "AXImage") {
            segments.push_back({node, offset, 1, false, true});
            offset += 1;
            continue;
        }
        if (editor && node->hiddenText) {
            // A widget drawn in place of markup: the editor's text holds the markup.
            const auto length = static_cast<std::int64_t>(node->hiddenText->size());
            segments.push_back({node, offset, length, false, false, true});
            offset += length;
            continue;
        }
        if (node->role() == "AXStaticText" && node->text()) {
            segments.push_back({node, offset, textLength(*node)});
            offset += textLength(*node);
        }
        // Also reached after a static text, so text below it follows its own.
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    return segments;
}

// The result must be exactly as long as the length segmentsOf recorded, or the offsets no longer
// match the joined text. The line feed and U+FFFC are one UTF-16 unit each, matching the length 1
// given there.
std::u16string Desktop::segmentText(const Segment& segment) {
    if (segment.emptyParagraph) return u"\n";
    if (segment.object) return u"\uFFFC";
    return segment.hidden ? *segment.node->hiddenText : *segment.node->text();
}

std::u16string Desktop::containerText(const Node& container) const {
    std::u16string text;
    for (const Segment& segment : segmentsOf(container)) text += segmentText(segment);
    return text;
}

// Two ways of counting meet here. Caret stops count an image as one position, as segmentsOf does;
// the range space that clients see leaves images out. With "ab", an image and "cd", the stops {1,
// 3} cover b, the image and c, and become {1, 2}.
TextRange Desktop::toRangeSpace(const Node& editor, TextRange stops) const {
    std::int64_t before = 0;
    std::int64_t inside = 0;
    for (const Segment& segment : segmentsOf(editor)) {
        if (!segment.object) continue;
        // An image before the selection shifts its start; one inside it only shortens it.
        if (segment.offset < stops.location) ++before;
        else if (segment.offset < stops.end()) ++inside;
    }
    return {stops.location - before, stops.length - inside};
}

// The reverse of toRangeSpace, with the range first clamped to the text without images. For "ab",
// an image and "cd", the range {1, 2} becomes the stops {1, 3}.
TextRange Desktop::toCaretStops(const Node& editor, TextRange range) const {
    const std::vector<Segment> segments = segmentsOf(editor);
    std::int64_t total = 0;
    std::vector<std::int64_t> objects;  // where each image stands in the range space
    for (const Segment& segment : segments) {
        // Subtracting the images already found turns a caret stop into a range-space offset. Two
        // images side by side at stops 2 and 3 both stand at 2.
        if (segment.object) objects.push_back(segment.offset - static_cast<std::int64_t>(objects.size()));
        else total += segment.length;
    }
    const std::int64_t start = std::clamp<std::int64_t>(range.location, 0, total);
    const std::int64_t end = std::clamp<std::int64_t>(range.location + std::max<std::int64_t>(range.length, 0), start, total);
    const auto stopsBefore = [&](std::int64_t offset, bool orAt) {
        return static_cast<std::int64_t>(std::count_if(objects.begin(), objects.end(), [&](std::int64_t at) {
            return at < offset || (orAt && at == offset);
        }));
    };
    // A caret where an image stands goes before it: in the example above, {2, 0} stays {2, 0}.
    if (start == end) return {start + stopsBefore(start, false), 0};
    // An image right at either edge is left out of the selection: the start moves past it and the
    // end stops before it. In the example, {2, 1} becomes {3, 1}, which covers only c, and {1, 1}
    // stays {1, 1}.
    const std::int64_t from = start + stopsBefore(start, true);
    const std::int64_t to = end + stopsBefore(end, false);
    return {from, std::max<std::int64_t>(to - from, 0)};
}

// ---- reads -------------------------------------------------------------------

Answer Desktop::read(const ElementLink& element, std::string_view attribute) {
    std::lock_guard lock(mutex_);
    count(attribute);
    // The hooks run before the element is looked up, so the answer reflects the tree as they leave
    // it.
    runRequestHooks(element, {std::string(attribute)});
    return serve(element, attribute);
}

// Answers without counting the request or running hooks, so that readMultiple can do both once for
// a whole batch.
Answer Desktop::serve(const ElementLink& element, std::string_view attribute) const {
    Answer answer;
    if (element.isSystemWide()) {
        if (attribute == "AXRole") answer = Answer::of(std::u16string(u"AXSystemWide"));
        else if (attribute == "AXFocusedApplication")
            answer = frontmost_ ? Answer::of(ElementLink{*frontmost_, 0}) : Answer::error(Status::noValue);
        else if (attribute == "AXFocusedUIElement") {
            // Relies on frontmost_ naming an application that is still known, as the lookup is not
            // checked.
            const auto focused = frontmost_ ? findApplication(*frontmost_)->focusedElement : std::nullopt;
            answer = focused ? Answer::of(ElementLink{*frontmost_, *focused}) : Answer::error(Status::noValue);
        } else answer = Answer::error(Status::attributeUnsupported);
    } else if (element.isApplication()) {
        const Application* application = findApplication(element.pid);
        answer = application ? serveApplication(*application, attribute) : Answer::error(Status::invalidElement);
    } else {
        const Node* node = findNode(element.node);
        answer = node && node->pid == element.pid ? serveNode(*node, attribute) : Answer::error(Status::invalidElement);
    }
    // Applied after the real answer is worked out, since a wrong-type fault depends on it.
    if (const auto fault = faultFor(element, attribute)) return faultAnswer(*fault, answer);
    return answer;
}

Answer Desktop::serveApplication(const Application& application, std::string_view attribute) const {
    auto windowLinks = [&] {
        AttributeValue::List links;
        for (const NodeId window : application.windows) links.push_back(ElementLink{application.pid, window});
        return links;
    };
    // The window that holds the focused element, else the first one that is not minimized.
    auto focusedWindow = [&]() -> std::optional<NodeId> {
        if (application.focusedElement) {
            // at() throws for an unknown id, so focusedElement has to be cleared or changed when
            // its node goes away.
            const Node& focused = nodes_.at(*application.focusedElement);
            if (focused.isWindow()) return focused.id;
            if (const Node* window = windowOf(focused)) return window->id;
        }
        for (const NodeId window : application.windows) {
            const AttributeValue* minimized = nodes_.at(window).attribute("AXMinimized");
            if (!minimized || !minimized->get<bool>() || !*minimized->get<bool>()) return window;
        }
        return std::nullopt;
    };
    if (attribute == "AXRole") return Answer::of(std::u16string(u"AXApplication"));
    if (attribute == "AXRoleDescription") return Answer::of(std::u16string(u"application"));
    if (attribute == "AXTitle") return Answer::of(foundation::toUtf16(application.name));
    if (attribute == "AXChildren" || attribute == "AXWindows") return Answer::of(windowLinks());
    // A main window that is minimized is passed over, and the request falls through to the
    // focused-window rule below.
    if (attribute == "AXMainWindow" && application.mainWindow) {
        const AttributeValue* minimized = nodes_.at(*application.mainWindow).attribute("AXMinimized");
        if (!minimized || !minimized->get<bool>() || !*minimized->get<bool>()) {
            return Answer::of(ElementLink{application.pid, *application.mainWindow});
        }
    }
    if (attribute == "AXFocusedWindow" || attribute == "AXMainWindow") {
        const auto window = focusedWindow();
        return window ? Answer::of(ElementLink{application.pid, *window}) : Answer::error(Status::noValue);
    }
    if (attribute == "AXFocusedUIElement") {
        return application.focusedElement ? Answer::of(ElementLink{application.pid, *application.focusedElement})
                                          : Answer::error(Status::noValue);
    }
    if (attribute == "AXFrontmost") return Answer::of(frontmost_ == application.pid);
    // Stored attributes come after the computed ones, so storing one of the names above has no
    // effect on reads.
    const auto stored = application.attributes.find(attribute);
    if (stored != application.attributes.end()) {
        // A stored but empty value means the attribute exists without a value, which clients see
        // as a different error from an unsupported one.
        return stored->second.isEmpty() ? Answer::error(Status::noValue) : Answer::of(stored->second);
    }
    return Answer::error(Status::attributeUnsupported);
}

// The order of the tests is the rule: names marked unsupported are refused first, then come values
// computed from the tree and the state, and stored attributes last. A stored value is used only if
// no earlier branch returned.
Answer Desktop::serveNode(const Node& node, std::string_view attribute) const {
    if (node.unsupported.count(attribute)) return Answer::error(Status::attributeUnsupported);
    // An element without a parent reports its application, so walking up parents ends at the
    // application.
    if (attribute == "AXParent") return Answer::of(node.parent ? ElementLink{node.pid, node.parent} : ElementLink{node.pid, 0});
    if (attribute == "AXChildren") {
        AttributeValue::List links;
        for (const NodeId child : node.children) links.push_back(ElementLink{node.pid, child});
        return Answer::of(std::move(links));
    }
    if (attribute == "AXWindow" || attribute == "AXTopLevelUIElement") {
        const Node* window = windowOf(node);
        return window ? Answer::of(linkOf(*window)) : Answer::error(Status::noValue);
    }
    if (attribute == "AXFocused") {
        const Application* application = findApplication(node.pid);
        return Answer::of(application && application->focusedElement == node.id);
    }
    // Tested before the stored attributes, so the switch shows the current trust even if an
    // AXValue is stored.
    if (node.trustSwitch && attribute == "AXValue") {
        return Answer::of(std::int64_t{foundation::PrivacyAccess::isAccessibilityTrusted() ? 1 : 0});
    }
    if (attribute == "AXPosition" || attribute == "AXSize") {
        // Without a frame the two attributes do not exist at all, which agrees with namesOf.
        if (!node.frame) return Answer::error(Status::attributeUnsupported);
        return attribute == "AXPosition" ? Answer::of(node.frame->origin) : Answer::of(node.frame->size);
    }
    if (const std::u16string* text = node.text();
        text && std::find(kTextAttributes.begin(), kTextAttributes.end(), attribute) != kTextAttributes.end()) {
        const auto length = static_cast<std::int64_t>(text->size());
        // A text element that was never selected in reports a caret at 0, whereas a composed
        // editor below reports no value.
        const TextRange selection = node.selection.value_or(TextRange{0, 0});
        if (attribute == "AXNumberOfCharacters") return Answer::of(length);
        if (attribute == "AXSelectedTextRange") return Answer::of(selection);
        if (attribute == "AXSelectedText") {
            // A stored selection may lie past a text that has since shrunk.
            const auto selected = withinText(selection, length);
            return Answer::of(selected ? substring(*text, *selected) : std::u16string());
        }
        if (attribute == "AXVisibleCharacterRange") return Answer::of(TextRange{0, length});
        return Answer::of(layout(node.id)->lineForIndex(selection.location).value_or(0));
    }
    if (isComposedEditor(node) && (attribute == "AXSelectedTextRange" || attribute == "AXSelectedText")) {
        // In the editor's range space; none until a selection was made. The
        // selected text shows an image inside it as U+FFFC.
        if (!node.selection) return Answer::error(Status::noValue);
        // The selection is stored in caret stops and converted on the way out. The selected text
        // is cut with the stored stops instead, because containerText() counts images too.
        if (attribute == "AXSelectedTextRange") return Answer::of(toRangeSpace(node, *node.selection));
        const auto selected = withinText(*node.selection, static_cast<std::int64_t>(containerText(node).size()));
        return Answer::of(selected ? substring(containerText(node), *selected) : std::u16string());
    }
    if (isWebArea(node)) {
        // A marker is the area's id with an offset into its joined text, so the start is 0 and the
        // end is the text's whole length.
        if (attribute == "AXStartTextMarker") return Answer::of(TextPosition{node.id, 0});
        if (attribute == "AXEndTextMarker") {
            return Answer::of(TextPosition{node.id, static_cast<std::int64_t>(containerText(node).size())});
        }
        if (attribute == "AXSelectedTextMarkerRange") {
            if (!node.selection) return Answer::error(Status::noValue);
            return Answer::of(TextSpan{{node.id, node.selection->location}, {node.id, node.selection->end()}});
        }
    }
    if (const AttributeValue* stored = node.attribute(attribute)) {
        return stored->isEmpty() ? Answer::error(Status::noValue) : Answer::of(*stored);
    }
    return Answer::error(Status::attributeUnsupported);
}

// One request for several attributes: it is counted once, under a name such as "[AXRole,AXTitle]",
// and the hooks run once with all the names.
Desktop::MultipleAnswer Desktop::readMultiple(const ElementLink& element, const std::vector<std::string>& attributes) {
    std::lock_guard lock(mutex_);
    std::string request = "[";
    for (const auto& attribute : attributes) request += (request.size() > 1 ? "," : "") + attribute;
    count(request + "]");
    runRequestHooks(element, attributes);
    // Checked after the hooks, which may have removed the element.
    if (!exists(element)) return {Status::invalidElement, {}};
    // An application that is gone or hangs fails the whole request.
    for (const auto& attribute : attributes) {
        if (const auto fault = faultFor(element, attribute)) {
            // The first fault of these two kinds in request order settles the status. Other faults
            // stay with their attribute: serve() applies them to that one answer, and the rest are
            // answered normally.
            if (fault->kind == FaultKind::invalidElement) return {Status::invalidElement, {}};
            if (fault->kind == FaultKind::cannotComplete) return {Status::cannotComplete, {}};
        }
    }
    MultipleAnswer result;
    for (const auto& attribute : attributes) result.answers.push_back(serve(element, attribute));
    return result;
}

Answer Desktop::readParameterized(const ElementLink& element, std::string_view attribute,
                                  const AttributeValue& parameter) {
    std::lock_guard lock(mutex_);
    count(attribute);
    runRequestHooks(element, {std::string(attribute)});
    // What a system-wide or application link keeps, as neither has parameterized attributes.
    Answer answer = Answer::error(Status::parameterizedAttributeUnsupported);
    const Node* node = element.isSystemWide() || element.isApplication() ? nullptr : findNode(element.node);
    // Existence is tested before the node is used because findNode goes by id alone, while
    // exists() also compares the process.
    if (!exists(element)) answer = Answer::error(Status::invalidElement);
    else if (node) answer = serveParameterized(*node, attribute, parameter);
    if (const auto fault = faultFor(element, attribute)) return faultAnswer(*fault, answer);
    return answer;
}

// Text elements answer by character range and line, web areas by text marker. A parameter of the
// wrong type is an illegal argument in both.
Answer Desktop::serveParameterized(const Node& node, std::string_view attribute, const AttributeValue& parameter) const {
    if (node.unsupported.count(attribute)) return Answer::error(Status::parameterizedAttributeUnsupported);
    if (const std::u16string* text = node.text();
        text && std::find(kTextParameterized.begin(), kTextParameterized.end(), attribute) != kTextParameterized.end()) {
        const auto length = static_cast<std::int64_t>(text->size());
        // These two take a plain number, so they are handled before the parameter is read as a
        // range.
        if (attribute == "AXLineForIndex" || attribute == "AXRangeForLine") {
            const auto* number = parameter.get<std::int64_t>();
            if (!number) return Answer::error(Status::illegalArgument);
            const auto textLayout = layout(node.id);
            if (attribute == "AXLineForIndex") {
                const auto line = textLayout->lineForIndex(*number);
                return line ? Answer::of(*line) : Answer::error(Status::illegalArgument);
            }
            const auto range = textLayout->rangeForLine(*number);
            return range ? Answer::of(*range) : Answer::error(Status::illegalArgument);
        }
        const auto* requested = parameter.get<TextRange>();
        // A range that runs past the end is cut, not refused: on a text of length 10, {8, 5}
        // yields the last two characters. Only one that starts outside or is negative is an
        // illegal argument.
        const auto range = requested ? withinText(*requested, length) : std::nullopt;
        if (!range) return Answer::error(Status::illegalArgument);
        if (attribute == "AXStringForRange") return Answer::of(substring(*text, *range));
        if (attribute == "AXAttributedStringForRange") return Answer::of(AttributedText{substring(*text, *range)});
        if (attribute == "AXRTFForRange") return Answer::of(richText(substring(*text, *range)));
        if (!node.frame) return Answer::error(Status::noValue);
        return Answer::of(*layout(node.id)->boundsForRange(*requested));
    }
    if (isWebArea(node) &&
        std::find(kMarkerParameterized.begin(), kMarkerParameterized.end(), attribute) != kMarkerParameterized.end()) {
        const std::vector<Segment> segments = segmentsOf(node);
        // The same length containerText() would have, without building the string.
        const std::int64_t length = segments.empty() ? 0 : segments.back().offset + segments.back().length;
        auto inThisArea = [&](const TextPosition& position) {
            // The index may equal the length, as the area's end marker does. A marker made by
            // another container is rejected.
            return position.container == node.id && position.index >= 0 && position.index <= length;
        };
        if (attribute == "AXTextMarkerForIndex") {
            const auto* index = parameter.get<std::int64_t>();
            if (!index) return Answer::error(Status::illegalArgument);
            // An index outside the text has no marker, which is reported as no value, not as a bad
            // argument.
            if (*index < 0 || *index > length) return Answer::error(Status::noValue);
            return Answer::of(TextPosition{node.id, *index});
        }
        if (attribute == "AXIndexForTextMarker") {
            const auto* marker = parameter.get<TextPosition>();
            if (!marker) return Answer::error(Status::illegalArgument);
            return inThisArea(*marker) ? Answer::of(marker->index) : Answer::error(Status::noValue);
        }
        if (attribute == "AXTextMarkerRangeForUIElement") {
            const auto* link = parameter.get<ElementLink>();
            if (!link) return Answer::error(Status::illegalArgument);
            if (link->node == node.id) return Answer::of(TextSpan{{node.id, 0}, {node.id, length}});
            // The element's own text, or that of the static texts below it.
            std::optional<TextSpan> span;
            // Segments come in document order, so those below one element follow each other. The
            // first sets the span and later ones only move its end: texts at 4 to 9 and 9 to 12
            // give 4 to 12.
            for (const Segment& segment : segments) {
                bool inside = false;
                // Climbs from the text to the area, looking for the requested element on the way;
                // the text's own node counts as well.
                for (const Node* walk = segment.node; walk && walk->id != node.id; walk = findNode(walk->parent)) {
                    if (walk->id == link->node) inside = true;
                }
                if (!inside) continue;
                if (!span) span = TextSpan{{node.id, segment.offset}, {node.id, segment.offset + segment.length}};
                else span->end.index = segment.offset + segment.length;
            }
            return span ? Answer::of(*span) : Answer::error(Status::noValue);
        }
        const auto* span = parameter.get<TextSpan>();
        if (!span) return Answer::error(Status::illegalArgument);
        if (!inThisArea(span->start) || !inThisArea(span->end)) return Answer::error(Status::noValue);
        // Markers in reverse order give an empty range at the first one: 7 and 3 become {7, 0}.
        const TextRange range{span->start.index, std::max<std::int64_t>(0, span->end.index - span->start.index)};
        if (attribute == "AXStringForTextMarkerRange") return Answer::of(substring(containerText(node), range));
        if (attribute == "AXAttributedStringForTextMarkerRange") {
            return Answer::of(AttributedText{substring(containerText(node), range)});
        }
        // Bounds: the union of the pieces of each static text the range covers.
        std::optional<Rect> bounds;
        for (const Segment& segment : segments) {
            // The range is cut to this segment here and made relative to it for the layout call:
            // the range 3 to 8 over a text at 5 to 9 covers 5 to 8, so the layout is asked for {0,
            // 3}.
            const std::int64_t start = std::max(range.location, segment.offset);
            const std::int64_t end = std::min(range.end(), segment.offset + segment.length);
            // An empty range has no overlap with any segment, so a caret needs its own test, which
            // includes both ends of the segment.
            const bool caretHere = range.length == 0 && range.location >= segment.offset &&
                                   range.location <= segment.offset + segment.length;
            if ((end <= start && !caretHere) || !segment.node->frame) continue;
            const auto piece = layout(segment.node->id)->boundsForRange({start - segment.offset, std::max<std::int64_t>(0, end - start)});
            if (piece) bounds = bounds ? bounds->united(*piece) : *piece;
            // A caret between two texts touches both. Stopping at the first keeps it at the end of
            // the earlier one instead of joining two places into one box: with texts at 0 to 5 and
            // 5 to 9, a caret at 5 is taken from the first.
            if (caretHere) break;
        }
        return bounds ? Answer::of(*bounds) : Answer::error(Status::noValue);
    }
    return Answer::error(Status::parameterizedAttributeUnsupported);
}

// ---- writes ------------------------------------------------------------------

Status Desktop::write(const ElementLink& element, std::string_view attribute, const AttributeValue& value) {
    std::lock_guard lock(mutex_);
    count(attribute);
    // Checked before anything is changed, so a write that is made to fail leaves the element as it
    // was.
    if (const auto fault = faultFor(element, attribute)) {
        switch (fault->kind) {
        case FaultKind::cannotComplete: return Status::cannotComplete;
        case FaultKind::invalidElement: return Status::invalidElement;
        case FaultKind::unsupported: return Status::attributeUnsupported;
        // These kinds describe what a read returns, so a write goes through despite them.
        case FaultKind::noValue:
        case FaultKind::wrongType: break;
        }
    }
    return apply(element, attribute, value, false);
}

Answer Desktop::isSettable(const ElementLink& element, std::string_view attribute) {
    std::lock_guard lock(mutex_);
    count(attribute);
    if (!exists(element)) return Answer::error(Status::invalidElement);
    // Asks apply() itself, so that this answer and a real write follow the same conditions. The
    // empty value is never looked at in a dry run.
    const Status status = apply(element, attribute, AttributeValue{}, true);
    if (status == Status::invalidElement) return Answer::error(status);
    return Answer::of(status == Status::success);
}

// With `dryRun` only says whether the attribute can be set (the value is not looked at).
Status Desktop::apply(const ElementLink& element, std::string_view attribute, const AttributeValue& value, bool dryRun) {
    if (!exists(element)) return Status::invalidElement;
    if (element.isSystemWide()) return Status::attributeUnsupported;
    if (element.isApplication()) {
        if (attribute == "AXFocusedUIElement") {
            if (dryRun) return Status::success;
            const auto* link = value.get<ElementLink>();
            // The focus can only go to an existing node, and the link must carry this
            // application's own pid.
            if (!link || link->pid != element.pid || !findNode(link->node)) return Status::illegalArgument;
            focus(link->node);
            return Status::success;
        }
        if (attribute == "AXEnhancedUserInterface" || attribute == "AXManualAccessibility") {
            if (dryRun) return Status::success;
            if (!value.get<bool>()) return Status::illegalArgument;
            // Kept among the application's stored attributes, from where serveApplication reads it
            // back and namesOf lists it.
            findApplication(element.pid)->attributes[std::string(attribute)] = value;
            return Status::success;
        }
        if (attribute == "AXFrontmost") {
            if (dryRun) return Status::success;
            if (!value.get<bool>()) return Status::illegalArgument;
            // Writing false succeeds but does nothing, as no other application is named to come
            // forward. AXFocused on an element treats false the same way.
            if (*value.get<bool>()) activate(element.pid);
            return Status::success;
        }
        return Status::attributeUnsupported;
    }
    // Not null, because exists() was checked at the top and mutex_ is held by the callers.
    Node& node = *findNode(element.node);
    if (node.unsupported.count(attribute)) return Status::attributeUnsupported;
    const bool isText = node.text() != nullptr;
    if (attribute == "AXValue" && isText) {
        if (dryRun) return Status::success;
        const auto* text = value.text();
        if (!text) return Status::illegalArgument;
        setValue(node.id, *text);
        return Status::success;
    }
    // Accepted from text elements and composed editors, the two kinds that also answer this
    // attribute from their selection.
    if (attribute == "AXSelectedTextRange" && (isText || isComposedEditor(node))) {
        if (dryRun) return Status::success;
        const auto* range = value.get<TextRange>();
        if (!range) return Status::illegalArgument;
        setSelectedRange(node.id, *range);
        return Status::success;
    }
    if (attribute == "AXFocused") {
        if (dryRun) return Status::success;
        const auto* focused = value.get<bool>();
        if (!focused) return Status::illegalArgument;
        if (*focused) focus(node.id);
        return Status::success;
    }
    if (attribute == "AXSelected") {
        if (dryRun) return Status::success;
        if (!value.get<bool>()) return Status::illegalArgument;
        // Stored as given and read back through the stored attributes.
        node.attributes["AXSelected"] = value;
        return Status::success;
    }
    if (attribute == "AXSelectedTextMarkerRange" && isWebArea(node)) {
        if (dryRun) return Status::success;
        const auto* span = value.get<TextSpan>();
        // Both markers have to come from this area, because an index only has meaning within its
        // own container.
        if (!span || span->start.container != node.id || span->end.container != node.id) return Status::illegalArgument;
        const auto length = static_cast<std::int64_t>(containerText(node).size());
        const std::int64_t start = std::clamp<std::int64_t>(span->start.index, 0, length);
        // Clamped from the start upwards, so the length cannot be negative. In a text of length
        // 20, markers 15 and 30 select {15, 5}, and markers 15 and 10 leave a caret at 15.
        const std::int64_t end = std::clamp<std::int64_t>(span->end.index, start, length);
        node.selection = TextRange{start, end - start};
        announce("AXSelectedTextChanged", linkOf(node));
        return Status::success;
    }
    if (node.isWindow() && (attribute == "AXPosition" || attribute == "AXSize" || attribute == "AXMinimized")) {
        if (dryRun) return Status::success;
        // The value's type and the attribute have to agree: a size written to AXPosition matches
        // no branch and is an illegal argument.
        if (const auto* origin = value.get<Point>(); origin && attribute == "AXPosition") moveWindow(node.id, *origin);
        else if (const auto* size = value.get<Size>(); size && attribute == "AXSize") resizeWindow(node.id, *size);
        else if (const auto* minimized = value.get<bool>(); minimized && attribute == "AXMinimized")
            setMinimized(node.id, *minimized);
        else return Status::illegalArgument;
        return Status::success;
    }
    return Status::attributeUnsupported;
}

// ---- names and windows -------------------------------------------------------

std::vector<std::string> Desktop::namesOf(const ElementLink& element) const {
    std::vector<std::string> names;
    if (element.isSystemWide()) return {"AXRole", "AXFocusedApplication", "AXFocusedUIElement"};
    if (element.isApplication()) {
        names = {"AXRole", "AXRoleDescription", "AXTitle", "AXChildren", "AXWindows", "AXFocusedWindow",
                 "AXMainWindow", "AXFocusedUIElement", "AXFrontmost"};
        for (const auto& [name, value] : findApplication(element.pid)->attributes) names.push_back(name);
        return names;
    }
    const Node& node = *findNode(element.node);
    names = {"AXParent", "AXChildren", "AXWindow", "AXTopLevelUIElement", "AXFocused"};
    if (node.frame) names.insert(names.end(), {"AXPosition", "AXSize"});
    if (node.text()) names.insert(names.end(), kTextAttributes.begin(), kTextAttributes.end());
    if (isComposedEditor(node)) names.insert(names.end(), {"AXSelectedTextRange", "AXSelectedText"});
    if (isWebArea(node)) names.insert(names.end(), kWebAreaAttributes.begin(), kWebAreaAttributes.end());
    for (const auto& [name, value] : node.attributes) {
        // A stored attribute may share its name with a computed one, which is already in the list.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    // Done last so that it also removes computed names, just as serveNode refuses these before
    // anything else.
    std::erase_if(names, [&](const std::string& name) { return node.unsupported.count(name) > 0; });
    return names;
}

// The element must exist here too. An element that is both a text and a web area would list both
// groups.
std::vector<std::string> Desktop::parameterizedNamesOf(const ElementLink& element) const {
    if (element.isSystemWide() || element.isApplication()) return {};
    const Node& node = *findNode(element.node);
    std::vector<std::string> names;
    if (node.text()) names = kTextParameterized;
    if (isWebArea(node)) names.insert(names.end(), kMarkerParameterized.begin(), kMarkerParameterized.end());
    std::erase_if(names, [&](const std::string& name) { return node.unsupported.count(name) > 0; });
    return names;
}

Desktop::NamesAnswer Desktop::attributeNames(const ElementLink& element) {
    std::lock_guard lock(mutex_);
    count(kAttributeNamesRequest);
    if (const auto fault = faultFor(element, kAttributeNamesRequest)) {
        // Only the status of the fault's answer is used; the list of names stays empty.
        return {faultAnswer(*fault, Answer{}).status, {}};
    }
    if (!exists(element)) return {Status::invalidElement, {}};
    return {Status::success, namesOf(element)};
}

Desktop::NamesAnswer Desktop::parameterizedAttributeNames(const ElementLink& element) {
    std::lock_guard lock(mutex_);
    count("AXParameterizedAttributeNames");
    if (!exists(element)) return {Status::invalidElement, {}};
    return {Status::success, parameterizedNamesOf(element)};
}

Desktop::NamesAnswer Desktop::actionNames(const ElementLink& element) {
    std::lock_guard lock(mutex_);
    count("AXActionNames");
    if (!exists(element)) return {Status::invalidElement, {}};
    // Having no actions is a success with an empty list, not an error.
    if (element.isSystemWide() || element.isApplication()) return {Status::success, {}};
    return {Status::success, findNode(element.node)->actions};
}

Status Desktop::performAction(const ElementLink& element, std::string_view action) {
    std::lock_guard lock(mutex_);
    count(action);
    if (!exists(element)) return Status::invalidElement;
    // Comes before the check of the element's own actions, so a fault also hides whether the
    // action is offered.
    if (const auto fault = faultFor(element, action)) {
        switch (fault->kind) {
        case FaultKind::cannotComplete: return Status::cannotComplete;
        case FaultKind::invalidElement: return Status::invalidElement;
        case FaultKind::unsupported: return Status::actionUnsupported;
        case FaultKind::noValue:
        // An action returns no value that could be missing or of the wrong type, so both read
        // faults become a general failure.
        case FaultKind::wrongType: return Status::failure;
        }
    }
    if (element.isSystemWide() || element.isApplication()) return Status::actionUnsupported;
    const Node& node = *findNode(element.node);
    // Nothing is performed unless the element lists the action, even one handled below.
    if (std::find(node.actions.begin(), node.actions.end(), action) == node.actions.end()) {
        return Status::actionUnsupported;
    }
    // A popover closes on cancel, a trust switch turns over on press; every
    // other listed action only succeeds.
    if (action == "AXCancel" && node.role() == "AXPopover") removeElement(node.id);
    // After a popover's removal `node` must not be touched. Testing the action first ensures that,
    // as it is AXCancel in that case.
    if (action == "AXPress" && node.trustSwitch) pressTrustSwitch(node);
    return Status::success;
}

Answer Desktop::windowNumber(const ElementLink& element) {
    std::lock_guard lock(mutex_);
    count(kWindowNumberRequest);
    Answer answer;
    if (!exists(element)) answer = Answer::error(Status::invalidElement);
    else if (element.isSystemWide() || element.isApplication()) answer = Answer::error(Status::illegalArgument);
    else {
        const Node& node = *findNode(element.node);
        // A window answers with its own number, any other element with that of the window that
        // contains it.
        const Node* window = node.isWindow() ? &node : windowOf(node);
        // The number is read unchecked, so every window node has to have one.
        answer = window ? Answer::of(static_cast<std::int64_t>(*window->windowNumber)) : Answer::error(Status::noValue);
    }
    if (const auto fault = faultFor(element, kWindowNumberRequest)) return faultAnswer(*fault, answer);
    return answer;
}

}  // namespace platform::desktop
