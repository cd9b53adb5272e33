/*
 * Turns a request into a cache key by gathering text parts in a fixed order, joining them with a
 * control character and hashing the result with SHA-256. The order is method, URL, the counted
 * headers as name and value, then the body. A body that parses as JSON goes through a recursive
 * canonical form, whose strings and numbers the helpers above it write; other bodies count as the
 * hex of their bytes. No state is kept between calls, so a key depends on the request alone.
 */
#include "backend/networking/RequestCacheKeyGenerator.hpp"

#include "platform/foundation/Sha256.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

namespace SRNetworking {

namespace foundation = platform::foundation;
namespace json = foundation::json;

namespace {

constexpr std::array<std::string_view, 3> kKeyHeaders{"Accept", "Content-Type", "premium"};
constexpr char kUnitSeparator = '\x1F';

// Escapes by user-perceived character: a quote or backslash that carries a
// combining mark, or a CR LF pair, is one character and stays as it is.
std::string escaped(const std::string& text) {
    // Most texts need no escape; they skip the character segmentation.
    if (text.find_first_of("\\\"\n\r\t") == std::string::npos) return text;
    // ICU finds character boundaries in UTF-16, so the text is converted here and each piece goes
    // back to UTF-8 below.
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return text;
    characters->setText(unicode);

    std::string result;
    result.reserve(text.size());
    // Each end becomes the next start, so the pieces cover the text without gap or overlap. For
    // a"b they are a, the quote and b, and the result is a\"b.
    for (int32_t start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next()) {
        std::string character;
        unicode.tempSubStringBetween(start, end).toUTF8String(character);
        if (character == "\\" || character == "\"") {
            result += '\\';
            result += character;
        } else if (character == "\n") {
            result += "\\n";
        } else if (character == "\r") {
            result += "\\r";
        } else if (character == "\t") {
            result += "\\t";
        } else {
            result += character;
        }
    }
    return result;
}

// A whole number prints without a fraction ("1" for 1.0), as a number object's
// text does; anything else in its shortest exact form.
std::string numberText(const json::Json& number) {
    // Unsigned comes first so that a value above the int64 range, such as 18446744073709551615, is
    // read at its full width.
    if (number.is_number_unsigned()) return std::to_string(number.get<std::uint64_t>());
    if (number.is_number_integer()) return std::to_string(number.get<std::int64_t>());
    const double value = number.get<double>();
    // The bound lies just below the int64 maximum of about 9.22e18, which keeps the cast in range.
    // 1000.0 gives "1000", and -0.0 gives "0" because the cast drops the sign.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.2e18) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    // Reached by fractions and very large values: 1.5 gives "1.5" and 1e20 gives "1e+20". to_chars
    // writes no terminating zero, so the string is built from the two pointers.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // The byte must be unsigned: a negative char would shift to a negative index. 0xE9 gives "e9".
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace

std::optional<std::string> RequestCacheKeyGenerator::canonicalText(const json::Json& value) {
    switch (value.type()) {
    case json::Json::value_t::object: {
        // The object's members are kept sorted by name already.
        std::vector<std::string> members;
        for (const auto& [name, member] : value.items()) {
            // A member whose value has no text is left out together with its name. The commas are
            // set afterwards, over the members that remain.
            if (auto text = canonicalText(member)) members.push_back("\"" + escaped(name) + "\":" + *text);
        }
        std::string text = "{";
        for (std::size_t index = 0; index < members.size(); ++index) text += (index ? "," : "") + members[index];
        return text + "}";
    }
    case json::Json::value_t::array: {
        std::string text = "[";
        // A flag rather than the index decides on the comma, since the first element may itself be
        // skipped.
        bool first = true;
        for (const auto& element : value) {
            auto elementText = canonicalText(element);
            if (!elementText) continue;
            text += (first ? "" : ",") + *elementText;
            first = false;
        }
        return text + "]";
    }
    case json::Json::value_t::string: return "\"" + escaped(value.get<std::string>()) + "\"";
    case json::Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case json::Json::value_t::number_integer:
    case json::Json::value_t::number_unsigned:
    case json::Json::value_t::number_float: return numberText(value);
    case json::Json::value_t::null: return "null";
    default: return std::nullopt;
    }
}

std::string RequestCacheKeyGenerator::key(const foundation::URLRequest& request) {
    std::vector<std::string> parts;
    // A request without a method gets the same key as an explicit GET.
    parts.push_back(request.httpMethod().empty() ? "GET" : request.httpMethod());
    parts.push_back(request.url().absoluteString());

    std::vector<std::pair<std::string, std::string>> counted;
    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
        if (std::find(kKeyHeaders.begin(), kKeyHeaders.end(), name) != kKeyHeaders.end()) {
            counted.emplace_back(name, value);
        }
    }
    // Sorting makes the key independent of the order in which the request lists its fields.
    std::sort(counted.begin(), counted.end());
    for (auto& [name, value] : counted) {
        parts.push_back(std::move(name));
        parts.push_back(std::move(value));
    }

    // A missing body and an empty one both add no part, so they share a key.
    if (const auto& body = request.httpBody(); body && !body->empty()) {
        std::optional<std::string> canonical;
        try {
            // A parse error is no failure here: it leaves canonical empty, and the raw bytes count
            // instead. The body k=v then adds "6b3d76".
            canonical = canonicalText(json::parse(*body));
        } catch (const json::DecodingError&) {
        }
        parts.push_back(canonical ? *canonical : hex(*body));
    }

    std::string joined;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        // The separator keeps part borders in the hash: without it "ab", "c" and "a", "bc" would
        // join to the same text.
        if (index) joined += kUnitSeparator;
        joined += parts[index];
    }
    return foundation::sha256Hex(joined);
}

}  // namespace SRNetworking
