/*
 * Parses and writes JSON text and builds the errors the decoding templates throw. An error starts
 * at the innermost value and gains one path component per level as it is rethrown outwards, with
 * its message composed anew each time.
 */
#include "platform/foundation/Json.hpp"

namespace platform::foundation::json {

DecodingError::DecodingError(Kind kind, std::string expected, std::string found)
    : kind_(kind), expected_(std::move(expected)), found_(std::move(found)) {
    composeMessage();
}

std::string DecodingError::keyPath() const {
    std::string text;
    for (const auto& component : path_) {
        // An array index follows its key directly, while a key gets a dot before it.
        if (!text.empty() && component.front() != '[') text += '.';
        text += component;
    }
    return text;
}

DecodingError DecodingError::nestedIn(std::string component) const {
    DecodingError outer = *this;
    // Put in front, because the error travels from the inside out: "name" becomes "[2].name", then
    // "items[2].name".
    outer.path_.insert(outer.path_.begin(), std::move(component));
    outer.composeMessage();
    return outer;
}

// The text is stored so that what() can return a pointer into it, so it must be composed again
// after any change to path_.
void DecodingError::composeMessage() {
    const std::string where = path_.empty() ? "top level" : "'" + keyPath() + "'";
    switch (kind_) {
    case Kind::keyNotFound:
        message_ = "No value for key at " + where;
        break;
    case Kind::valueNotFound:
        message_ = "Expected a value at " + where + " but found null";
        break;
    case Kind::typeMismatch:
        message_ = "Expected " + expected_ + " at " + where + " but found " + found_;
        break;
    case Kind::dataCorrupted:
        message_ = "Corrupted data at " + where + ": expected " + expected_ + (found_.empty() ? "" : ", " + found_);
        break;
    }
}

std::string typeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "fraction";
    case Json::value_t::string:
        return "string";
    case Json::value_t::array:
        return "array";
    case Json::value_t::object:
        return "object";
    case Json::value_t::binary:
        return "binary";
    case Json::value_t::discarded:
        break;
    }
    // Reached only by a discarded value.
    return "nothing";
}

// Names the type and not the value, so the content stays out of the message.
void throwTypeMismatch(const Json& value, std::string expected) {
    throw DecodingError(DecodingError::Kind::typeMismatch, std::move(expected), typeName(value));
}

namespace {

// The deepest nesting of brackets outside strings; for valid JSON, the depth of
// the value. Scanned before parsing so that no deep tree is ever built.
bool nestsWithin(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Jumps over the escaped character, so \" does not end the string and a bracket after
            // it is still text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" fails at the third bracket without reading on.
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test on depth keeps a stray closing bracket from wrapping the unsigned count;
            // the parser reports such text later.
            --depth;
        }
    }
    return true;
}

}  // namespace

Json parse(std::string_view text) {
    if (!nestsWithin(text, kMaximumNestingDepth)) {
        throw DecodingError(DecodingError::Kind::dataCorrupted, "valid JSON",
                            "nested deeper than " + std::to_string(kMaximumNestingDepth) + " levels");
    }
    // parse_error derives from Json::exception, so its handler must stand first or the byte
    // position would be lost.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // Only the position: the parser's own message quotes the text, which may be user data.
        throw DecodingError(DecodingError::Kind::dataCorrupted, "valid JSON",
                            "syntax error at byte " + std::to_string(error.byte));
    } catch (const Json::exception&) {
        // A number beyond the double range (1e400) and the like.
        throw DecodingError(DecodingError::Kind::dataCorrupted, "valid JSON", "number out of range");
    }
}

std::string serialize(const Json& value, int indent) {
    // A negative indent puts everything on one line; characters outside ASCII are written as they
    // are, not as escapes.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

// The pointer leads into object and holds only while that lives unchanged. An absent key gives
// nullptr, but a key holding null gives a pointer to that null, which lets callers tell the two
// apart.
const Json* findMember(const Json& object, std::string_view key) {
    if (!object.is_object()) throwTypeMismatch(object, "object");
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace detail

}  // namespace platform::foundation::json
