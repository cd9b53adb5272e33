/*
 * Converts property values to XML text and back. Writing recurses through the value and appends to
 * a single string, indenting by depth. Reading is a recursive descent over the input in which the
 * methods share one position: each starts where the previous one stopped and leaves the position
 * just past what it consumed. Both directions apply the same depth limit and key check, and a
 * failure in the reader's own checks is thrown with the current byte position.
 */
#include "platform/foundation/XMLPropertyList.hpp"

#include "platform/foundation/Base64.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/PropertyListCoding.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::foundation::detail {

namespace {

// --- writing -----------------------------------------------------------------

void appendEscaped(std::string& out, std::string_view text) {
    // Works byte by byte, which suits UTF-8 because bytes of multi-byte characters never equal
    // these ASCII ones. Quotes need no escape since the output goes between tags and not into
    // attributes.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Readers fold a bare CR into LF.
        case '\r': out += "&#13;"; break;
        default: out.push_back(c);
        }
    }
}

// Non-finite numbers get fixed words that realValue() understands. The others use the shortest
// digits that read back to the same double, so 0.1 is written as "0.1"; such text fits well within
// 32 characters.
std::string realText(double number) {
    if (std::isnan(number)) return "nan";
    if (std::isinf(number)) return number > 0 ? "+infinity" : "-infinity";
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, number);
    return std::string(text, end);
}

// Writes one value as whole lines, starting with its own indent and ending with a newline. Callers
// therefore add neither, and a dictionary can place the value on the line after its key.
void writeValue(std::string& out, const PropertyValue& value, std::size_t depth) {
    const std::string indent(depth, '\t');
    out += indent;
    auto element = [&](std::string_view name, std::string_view text) {
        out += "<" + std::string(name) + ">";
        appendEscaped(out, text);
        out += "</" + std::string(name) + ">\n";
    };
    switch (value.kind()) {
    case PropertyValue::Kind::string: return element("string", *value.string());
    case PropertyValue::Kind::boolean: out += *value.boolean() ? "<true/>\n" : "<false/>\n"; return;
    case PropertyValue::Kind::integer: return element("integer", std::to_string(*value.integer()));
    case PropertyValue::Kind::real: return element("real", realText(*value.real()));
    case PropertyValue::Kind::date: return element("date", iso8601Text(storedReferenceSeconds(value)));
    case PropertyValue::Kind::data: return element("data", base64Encode(std::span(*value.data())));
    case PropertyValue::Kind::array: {
        // Only containers are checked, so a scalar may still sit one level below the deepest
        // allowed container. The check comes before the empty case, so an empty container that is
        // too deep is refused as well.
        if (depth >= kMaximumPropertyListDepth) throw PropertyListError("nested too deep");
        if (value.array()->empty()) {
            out += "<array/>\n";
            return;
        }
        out += "<array>\n";
        for (const auto& element : *value.array()) writeValue(out, element, depth + 1);
        out += indent + "</array>\n";
        return;
    }
    case PropertyValue::Kind::dictionary: {
        if (depth >= kMaximumPropertyListDepth) throw PropertyListError("nested too deep");
        if (value.dictionary()->empty()) {
            out += "<dict/>\n";
            return;
        }
        out += "<dict>\n";
        for (const auto& [key, element] : *value.dictionary()) {
            // Checked before anything of this entry is written; a throw abandons the partly built
            // text.
            checkDictionaryKey(key);
            out += indent + "\t<key>";
            appendEscaped(out, key);
            out += "</key>\n";
            writeValue(out, element, depth + 1);
        }
        out += indent + "</dict>\n";
        return;
    }
    }
}

// --- reading -----------------------------------------------------------------

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The colon counts as part of a name, so a prefixed name such as "x:dict" is read whole and then
// refused as an unknown element.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-' || c == '.';
}

// Returns a view into the caller's characters, so those must outlive the result.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Takes a code point already known to be valid; reference() has refused surrogates and values
// above 0x10FFFF. It goes through UTF-16 because the UTF-8 conversion used here takes UTF-16
// units.
void appendCodePoint(std::string& out, char32_t point) {
    std::u16string units;
    if (point >= 0x10000) {
        // For U+1F600 the offset is 0xF600: its upper bits 0x3D give 0xD83D and its lower ten bits
        // 0x200 give 0xDE00.
        units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(point));
    }
    out += exactUtf8(units);
}

// Reads one document from front to back. It keeps a view of the input and not a copy, so the input
// must outlive the reader. Since the position is not reset, read() is meant for one call per
// reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {
        // A UTF-8 byte order mark is three bytes and not part of the markup, so reading starts
        // after it; reported positions still count it.
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    }

    // Exactly one value is accepted. A second value inside the plist element meets endTag() and
    // fails there, and an element without any value fails in startTag().
    PropertyValue read() {
        skipMisc(true);
        StartTag root = startTag();
        PropertyValue value;
        if (root.name == "plist") {
            if (root.empty) fail("the plist element holds no value");
            skipMisc(false);
            value = readValue(startTag(), 0);
            skipMisc(false);
            endTag("plist");
        } else {
            // A bare value without the plist element.
            value = readValue(root, 0);
        }
        skipMisc(false);
        if (pos_ != text_.size()) fail("text follows the document");
        return value;
    }

private:
    struct StartTag {
        std::string name;
        bool empty = false;  // <name/>
    };

    // Reports pos_ as it stands, so callers that have read ahead must set it back first. Being
    // noreturn, it can end a function that otherwise returns a value.
    [[noreturn]] void fail(const std::string& what) const {
        throw PropertyListError(what + " at byte " + std::to_string(pos_));
    }

    // At the end of the input the remainder is empty and the answer is false, so callers need no
    // separate bounds check.
    bool lookingAt(std::string_view text) const { return text_.substr(pos_).starts_with(text); }

    void skipPast(std::string_view end, const char* what) {
        const auto found = text_.find(end, pos_);
        if (found == std::string_view::npos) {
            // Appended, not concatenated: g++ 12 warns wrongly on `"..." + what` once inlined here.
            std::string message = "unterminated ";
            message += what;
            fail(message);
        }
        pos_ = found + end.size();
    }

    // Whitespace and comments; before the root also the declaration, processing
    // instructions and the document type.
    void skipMisc(bool prolog) {
        // Loops because blanks, comments and instructions may follow each other in any order; it
        // returns at the first thing it does not skip, including the end of the input.
        for (;;) {
            while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
            if (lookingAt("<!--")) {
                skipPast("-->", "comment");
            } else if (lookingAt("<?")) {
                skipPast("?>", "processing instruction");
            } else if (prolog && lookingAt("<!DOCTYPE")) {
                // Entity definitions in an internal subset are not taken.
                const auto end = text_.find_first_of("[>", pos_);
                if (end == std::string_view::npos) fail("unterminated document type");
                // An opening bracket before the closing ">" starts an internal subset. Refusing it
                // means no document can define entities of its own.
                if (text_[end] == '[') fail("a document type with declarations");
                pos_ = end + 1;
            } else {
                return;
            }
        }
    }

    // Reads a start tag through its ">". Whether the element has content is left to the caller,
    // which must look at the empty flag before it expects an end tag.
    StartTag startTag() {
        if (!lookingAt("<") || lookingAt("</")) fail("expected an element");
        ++pos_;
        StartTag tag;
        while (pos_ < text_.size() && isNameChar(text_[pos_])) tag.name.push_back(text_[pos_++]);
        if (tag.name.empty()) fail("expected an element name");
        // Attributes (version="1.0") are skipped, quotes respected.
        char quote = 0;
        // Within quotes, ">" and "<" are ordinary characters, so a="x>y" does not end the tag.
        // Outside them, "<" means that the tag was never closed.
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // For <dict/> the name stops at the slash and the loop runs on to ">", so the
                // character before it tells the empty form. A slash inside quotes is followed by
                // the quote and does not count.
                tag.empty = pos_ > 0 && text_[pos_ - 1] == '/';
                ++pos_;
                return tag;
            } else if (c == '<') {
                break;
            }
        }
        fail("unterminated tag <" + tag.name + ">");
    }

    void endTag(std::string_view name) {
        if (!lookingAt("</") || !text_.substr(pos_ + 2).starts_with(name)) fail("expected </" + std::string(name) + ">");
        pos_ += 2 + name.size();
        while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
        // Only a prefix has been compared so far. This check refuses a longer name, such as
        // </dictionary> where </dict> is expected.
        if (!lookingAt(">")) fail("expected </" + std::string(name) + ">");
        ++pos_;
    }

    // The text of an element up to its end tag, references and CDATA sections
    // decoded, comments left out; the bytes themselves are kept as they are.
    std::string text(const StartTag& tag) {
        std::string out;
        if (tag.empty) return out;
        for (;;) {
            // Everything up to the next "<" or "&" is plain text and is copied in one piece.
            const auto next = text_.find_first_of("<&", pos_);
            if (next == std::string_view::npos) fail("unterminated <" + tag.name + ">");
            out.append(text_.substr(pos_, next - pos_));
            pos_ = next;
            if (text_[pos_] == '&') {
                reference(out);
            } else if (lookingAt("<![CDATA[")) {
                // Skips the nine characters of the opening mark. The section is copied without
                // decoding, so "&lt;" in it stays four characters.
                pos_ += 9;
                const auto end = text_.find("]]>", pos_);
                if (end == std::string_view::npos) fail("unterminated CDATA section");
                out.append(text_.substr(pos_, end - pos_));
                pos_ = end + 3;
            } else if (lookingAt("<!--")) {
                skipPast("-->", "comment");
            } else {
                // Any other "<" has to be this element's end tag, so a child element inside a text
                // element fails here.
                endTag(tag.name);
                return out;
            }
        }
    }

    void reference(std::string& out) {
        const auto end = text_.find(';', pos_);
        // Limits a name to eleven characters, so a stray "&" does not pair up with a semicolon far
        // away. The longest valid decimal form, "#1114111", takes eight.
        if (end == std::string_view::npos || end - pos_ > 12) fail("unterminated reference");
        const std::string_view name = text_.substr(pos_ + 1, end - pos_ - 1);
        if (name == "lt") out.push_back('<');
        else if (name == "gt") out.push_back('>');
        else if (name == "amp") out.push_back('&');
        else if (name == "quot") out.push_back('"');
        else if (name == "apos") out.push_back('\'');
        else if (name.starts_with('#')) {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t point = 0;
            auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), point, hex ? 16 : 10);
            // The whole name must be digits: "&#x41;" leaves "41" in base 16, which is 65 or "A",
            // while "&#65x;" stops early and is refused. Numbers too large for 32 bits arrive as
            // an error. NUL and lone surrogates are refused too.
            if (digits.empty() || error != std::errc() || last != digits.data() + digits.size() || point == 0 ||
                point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
                fail("a character reference names no character");
            appendCodePoint(out, point);
        } else {
            fail("unknown entity &" + std::string(name) + ";");
        }
        // The position stays on the "&" until here, so the errors above point to the start of the
        // reference.
        pos_ = end + 1;
    }

    // Turns an element whose start tag has been read into a value and consumes it through its end
    // tag. The depth is the number of containers around it, 0 for the root.
    PropertyValue readValue(const StartTag& tag, std::size_t depth) {
        const std::string& name = tag.name;
        if (name == "dict" || name == "array") {
            if (depth >= kMaximumPropertyListDepth) fail("nested too deep");
            return name == "dict" ? readDictionary(tag, depth) : readArray(tag, depth);
        }
        if (name == "true" || name == "false") {
            // Both <true/> and <true></true> are accepted, and blanks between the tags are
            // ignored.
            if (!trimmed(text(tag)).empty()) fail("<" + name + "> holds text");
            return PropertyValue(name == "true");
        }
        // Strings return before the trimming below, so their leading and trailing blanks are kept.
        if (name == "string") return PropertyValue(text(tag));
        // text() moves past the end tag, so the start of the content is remembered to let an error
        // point there.
        const std::size_t start = pos_;
        const std::string content = text(tag);
        const std::string_view value = trimmed(content);
        if (name == "integer") {
            std::int64_t number = 0;
            // std::from_chars accepts a minus but no plus, so "+42" is parsed as "42".
            std::string_view digits = value.starts_with('+') ? value.substr(1) : value;
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            // An overflowing number sets the error, and "12a" leaves the end pointer short of the
            // text; both are refused, not cut down.
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
                pos_ = start;
                fail("an integer is not a 64-bit number");
            }
            return PropertyValue(number);
        }
        if (name == "real") return PropertyValue(realValue(value, start));
        if (name == "date") return dateValue(referenceSecondsFromIso8601(value));
        if (name == "data") {
            std::string compact(value);
            // Base64 is often wrapped and indented over several lines, so blanks inside it are
            // removed before decoding.
            std::erase_if(compact, isSpace);
            const auto bytes = base64Decode(compact);
            if (!bytes) {
                pos_ = start;
                fail("data is not base64");
            }
            const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes->data());
            return PropertyValue(PropertyValue::Data(begin, begin + bytes->size()));
        }
        fail("unknown element <" + name + ">");
    }

    double realValue(std::string_view value, std::size_t start) {
        std::string lowered(value);
        // Only the words are compared without regard to case; the number itself is parsed from the
        // original text. The unsigned char parameter matters because std::tolower is undefined for
        // negative values.
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lowered == "nan") return std::numeric_limits<double>::quiet_NaN();
        if (lowered == "inf" || lowered == "+inf" || lowered == "infinity" || lowered == "+infinity")
            return std::numeric_limits<double>::infinity();
        if (lowered == "-inf" || lowered == "-infinity") return -std::numeric_limits<double>::infinity();
        std::string_view digits = value.starts_with('+') ? value.substr(1) : value;
        double number = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // As with integers the whole text must match, and a number outside the range of double,
        // such as 1e999, is an error and does not become infinity.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            pos_ = start;
            fail("a real is not a number");
        }
        return number;
    }

    PropertyValue readArray(const StartTag& tag, std::size_t depth) {
        PropertyValue::Array array;
        if (tag.empty) return PropertyValue(std::move(array));
        for (;;) {
            skipMisc(false);
            if (lookingAt("</")) {
                endTag("array");
                return PropertyValue(std::move(array));
            }
            // Text between the elements is not skipped, so startTag() refuses it. The same happens
            // when the input ends before </array>.
            array.push_back(readValue(startTag(), depth + 1));
        }
    }

    // Expects strict pairs of a key and a value. A key followed directly by </dict> fails in
    // startTag(), which accepts no end tag.
    PropertyValue readDictionary(const StartTag& tag, std::size_t depth) {
        PropertyValue::Dictionary dictionary;
        if (tag.empty) return PropertyValue(std::move(dictionary));
        for (;;) {
            skipMisc(false);
            if (lookingAt("</")) {
                endTag("dict");
                return PropertyValue(std::move(dictionary));
            }
            const StartTag keyTag = startTag();
            if (keyTag.name != "key") fail("expected <key> in a dictionary");
            std::string key = text(keyTag);
            checkDictionaryKey(key);
            skipMisc(false);
            // A repeated key is no error: the last value wins, so "a" given as 1 and then as 2
            // ends up as 2.
            dictionary.insert_or_assign(std::move(key), readValue(startTag(), depth + 1));
        }
    }

    std::string_view text_;
    // Never goes beyond text_.size(), since substr() throws std::out_of_range for a start past the
    // end.
    std::size_t pos_ = 0;
};

}  // namespace

std::string encodeXMLPropertyList(const PropertyValue& value) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

// The reader lives only for this call, so its view of the bytes needs them no longer than that.
PropertyValue decodeXMLPropertyList(std::string_view bytes) { return Reader(bytes).read(); }

}  // namespace platform::foundation::detail
