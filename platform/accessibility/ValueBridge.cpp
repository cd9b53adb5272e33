#include "platform/accessibility/ValueBridge.hpp"

namespace platform::accessibility::detail {

namespace {

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17).
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace

Value toValue(std::uint64_t serial, const desktop::AttributeValue& value) {
    return std::visit(
        Overloaded{
            [](const std::monostate&) { return Value(); },
            [](const std::u16string& text) { return Value(text); },
            [](const desktop::AttributedText& text) { return Value(AttributedString{text.string}); },
            [](bool flag) { return Value(flag); },
            [](std::int64_t number) { return Value(number); },
            [](double number) { return Value(number); },
            [](const desktop::Url& url) { return Value(URL{url.absoluteString}); },
            [](const desktop::Data& data) { return Value(data); },
            [serial](const desktop::ElementLink& link) { return Value(AXUIElement::fromLink(serial, link)); },
            [](const desktop::Rect& rect) { return Value(AXValue(rect)); },
            [](const desktop::Point& point) { return Value(AXValue(point)); },
            [](const desktop::Size& size) { return Value(AXValue(size)); },
            [](const desktop::TextRange& range) { return Value(AXValue(range)); },
            [serial](const desktop::TextPosition& position) { return Value(AXTextMarker(serial, position)); },
            [serial](const desktop::TextSpan& span) {
                return Value(AXTextMarkerRange(AXTextMarker(serial, span.start), AXTextMarker(serial, span.end)));
            },
            [serial](const desktop::AttributeValue::List& list) {
                Value::Array array;
                for (const auto& member : list) array.push_back(toValue(serial, member));
                return Value(std::move(array));
            },
        },
        value.storage);
}

desktop::AttributeValue toAttributeValue(std::uint64_t serial, const Value& value) {
    // References made on another desktop name nothing here.
    const desktop::TextPosition nowhere{0, 0};
    return std::visit(
        Overloaded{
            [](const std::monostate&) { return desktop::AttributeValue(); },
            [](const std::u16string& text) { return desktop::AttributeValue(text); },
            [](const AttributedString& text) { return desktop::AttributeValue(desktop::AttributedText{text.string}); },
            [](bool flag) { return desktop::AttributeValue(flag); },
            [](const Number& number) {
                if (const auto* integer = std::get_if<std::int64_t>(&number.storage)) return desktop::AttributeValue(*integer);
                return desktop::AttributeValue(std::get<double>(number.storage));
            },
            [](const URL& url) { return desktop::AttributeValue(desktop::Url{url.absoluteString}); },
            [](const Data& data) { return desktop::AttributeValue(data); },
            [serial](const AXUIElement& element) {
                if (element.desktopSerial() != serial) return desktop::AttributeValue(desktop::ElementLink{-1, 0});
                return desktop::AttributeValue(element.link());
            },
            [](const AXValue& boxed) {
                Point point;
                Size size;
                Rect rect;
                CFRange range;
                if (boxed.getValue(point)) return desktop::AttributeValue(point);
                if (boxed.getValue(size)) return desktop::AttributeValue(size);
                if (boxed.getValue(rect)) return desktop::AttributeValue(rect);
                if (boxed.getValue(range)) return desktop::AttributeValue(range);
                return desktop::AttributeValue();
            },
            [serial, nowhere](const AXTextMarker& marker) {
                return desktop::AttributeValue(marker.desktopSerial() == serial ? marker.position() : nowhere);
            },
            [serial, nowhere](const AXTextMarkerRange& range) {
                const bool here = range.start().desktopSerial() == serial && range.end().desktopSerial() == serial;
                return desktop::AttributeValue(here ? desktop::TextSpan{range.start().position(), range.end().position()}
                                                    : desktop::TextSpan{nowhere, nowhere});
            },
            [serial](const Value::Array& array) {
                desktop::AttributeValue::List list;
                for (const auto& member : array) list.push_back(toAttributeValue(serial, member));
                return desktop::AttributeValue(std::move(list));
            },
        },
        value.storage());
}

AXError toAXError(desktop::Status status) {
    switch (status) {
    case desktop::Status::success: return AXError::success;
    case desktop::Status::noValue: return AXError::noValue;
    case desktop::Status::attributeUnsupported: return AXError::attributeUnsupported;
    case desktop::Status::parameterizedAttributeUnsupported: return AXError::parameterizedAttributeUnsupported;
    case desktop::Status::illegalArgument: return AXError::illegalArgument;
    case desktop::Status::cannotComplete: return AXError::cannotComplete;
    case desktop::Status::invalidElement: return AXError::invalidUIElement;
    case desktop::Status::actionUnsupported: return AXError::actionUnsupported;
    case desktop::Status::failure: return AXError::failure;
    }
    return AXError::failure;
}

}  // namespace platform::accessibility::detail
