/*
 * Expands printf-like format strings with typed arguments and hides private values.
 * formatLogMessage copies literal text, has parsePlaceholder read what follows a percent sign into
 * a Placeholder, fills in star widths and precisions from the arguments, and passes the result to
 * render. There privacy is settled first, and then the Render visitor picks the output by the type
 * the argument holds, with the conversion letter as a wish rather than a promise about that type.
 * Numbers end in snprintf through a rebuilt spec, while text is cut and padded by formatText.
 */
#include "platform/foundation/LogFormat.hpp"

#include "platform/foundation/Base64.hpp"
#include "platform/foundation/Sha256.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

namespace platform::foundation {

namespace {

constexpr std::string_view kPrivate = "<private>";
// Letters outside this list do not form a placeholder. %n is not in it, so it stays plain text and
// cannot reach snprintf.
constexpr std::string_view kConversions = "diouxXfFeEgGaAcsSp@";
constexpr std::string_view kFlags = "-+ #0'";
// Upper bound for width, and for precision on arguments that are not text: "%100000d" pads to 4096
// characters.
constexpr int kMaximumPadding = 4096;

// Filled in two stages: parsePlaceholder sets what the format text says, then formatLogMessage
// resolves the star fields, so width and precision hold final values by the time render sees them.
struct Placeholder {
    bool isPublic = false;
    bool isPrivate = false;
    bool maskHash = false;
    // Views the format string's own characters, so a Placeholder must not outlive the format it
    // was parsed from.
    std::string_view boolStyle;  // "bool" or "BOOL" for %{bool}d
    std::string flags;
    // Set for '*'. The number is then taken from the argument list ahead of the value itself.
    bool widthFromArgument = false;
    std::optional<int> width;
    bool precisionFromArgument = false;
    std::optional<int> precision;
    char conversion = 0;
};

bool isTextConversion(char conversion) { return conversion == 's' || conversion == 'S' || conversion == '@'; }
bool isFloatConversion(char conversion) { return std::string_view("fFeEgGaA").find(conversion) != std::string_view::npos; }

// Strips spaces so that "{public, mask.hash}" matches both names; the result still points into the
// caller's text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Attributes add up and unknown names are ignored. Nothing here resolves a conflict such as
// "public, private"; render decides that by the order of its tests.
void applyAttributes(std::string_view attributes, Placeholder& placeholder) {
    while (!attributes.empty()) {
        const auto comma = attributes.find(',');
        const auto attribute = trimmed(attributes.substr(0, comma));
        if (attribute == "public") placeholder.isPublic = true;
        else if (attribute == "private" || attribute == "sensitive") placeholder.isPrivate = true;
        else if (attribute == "mask.hash") placeholder.maskHash = true;
        else if (attribute == "bool" || attribute == "BOOL") placeholder.boolStyle = attribute;
        // Without a comma, substr above took the whole rest, so this was the last attribute.
        if (comma == std::string_view::npos) break;
        attributes.remove_prefix(comma + 1);
    }
}

// On failure index stays where it was. That covers both a missing number and one too large for
// int: in "%99999999999d" the digits are left unread, fail the later conversion check, and the
// whole placeholder is treated as text.
std::optional<int> readNumber(std::string_view format, std::size_t& index) {
    int value = 0;
    const auto [end, error] = std::from_chars(format.data() + index, format.data() + format.size(), value);
    if (error != std::errc() || end == format.data() + index) return std::nullopt;
    index = static_cast<std::size_t>(end - format.data());
    return value;
}

// Parses the placeholder whose '%' is at format[start]; returns the index past
// it, or nullopt when the text there is no complete placeholder.
std::optional<std::size_t> parsePlaceholder(std::string_view format, std::size_t start, Placeholder& placeholder) {
    std::size_t index = start + 1;
    if (index < format.size() && format[index] == '{') {
        const auto close = format.find('}', index);
        if (close == std::string_view::npos) return std::nullopt;
        applyAttributes(format.substr(index + 1, close - index - 1), placeholder);
        index = close + 1;
    }
    // Flags are read before the width, so a leading zero counts as a flag: "%-08.3f" gives flags
    // "-0", width 8 and precision 3.
    while (index < format.size() && kFlags.find(format[index]) != std::string_view::npos) {
        placeholder.flags.push_back(format[index++]);
    }
    if (index < format.size() && format[index] == '*') {
        placeholder.widthFromArgument = true;
        ++index;
    } else {
        placeholder.width = readNumber(format, index);
    }
    if (index < format.size() && format[index] == '.') {
        ++index;
        if (index < format.size() && format[index] == '*') {
            placeholder.precisionFromArgument = true;
            ++index;
        } else {
            // A dot with no digits means precision 0, as in C, so "%.f" prints no decimals.
            placeholder.precision = readNumber(format, index).value_or(0);
        }
    }
    while (index < format.size() && std::string_view("hlqLztj").find(format[index]) != std::string_view::npos) ++index;
    // Length modifiers were skipped just above without being stored, because the argument carries
    // its own type: "%d" and "%lld" print the same.
    if (index >= format.size() || kConversions.find(format[index]) == std::string_view::npos) return std::nullopt;
    placeholder.conversion = format[index];
    return index + 1;
}

// Builds a spec with literal numbers and no '*', so snprintf expects exactly one value. Flags "-",
// width 8, precision 2, length "ll" and conversion 'd' give "%-8.2lld".
std::string printfSpec(const Placeholder& placeholder, std::string_view length, char conversion) {
    std::string spec = "%" + placeholder.flags;
    if (placeholder.width) spec += std::to_string(*placeholder.width);
    if (placeholder.precision) spec += "." + std::to_string(*placeholder.precision);
    spec += length;
    spec += conversion;
    return spec;
}

// The length and conversion in spec must fit Number, since snprintf cannot check them: "ll" goes
// with the long long types, an empty length with double.
template <typename Number>
std::string printNumber(const std::string& spec, Number number) {
    char buffer[128];
    const int needed = std::snprintf(buffer, sizeof buffer, spec.c_str(), number);
    if (needed < 0) return {};
    // The returned length excludes the terminator. A width of 200 does not fit in 128 bytes, so
    // the text is printed again into 201 bytes and then trimmed to 200.
    if (static_cast<std::size_t>(needed) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(needed));
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec.c_str(), number);
    text.resize(static_cast<std::size_t>(needed));
    return text;
}

std::string shortestDouble(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

void appendCodePoint(std::string& text, std::uint32_t codePoint) {
    // Surrogates and values past the Unicode range have no valid UTF-8 form, so the replacement
    // character U+FFFD stands in for them.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | codePoint >> 6));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        text.push_back(static_cast<char>(0xE0 | codePoint >> 12));
        text.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | codePoint >> 18));
        text.push_back(static_cast<char>(0x80 | (codePoint >> 12 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Precision limits bytes as in C, but never cuts a UTF-8 sequence in two;
// width counts code points.
std::string formatText(const Placeholder& placeholder, std::string text) {
    // With precision 2, "aé" (61 C3 A9) would be cut before A9; that is a continuation byte, so
    // the cut moves back to 1 and leaves "a".
    if (placeholder.precision && static_cast<std::size_t>(*placeholder.precision) < text.size()) {
        std::size_t cut = static_cast<std::size_t>(std::max(0, *placeholder.precision));
        while (cut > 0 && isContinuationByte(text[cut])) --cut;
        text.resize(cut);
    }
    if (placeholder.width) {
        std::size_t codePoints = 0;
        // Counts the bytes that start a sequence. "né" is 3 bytes but 2 code points, so width 5
        // adds 3 spaces.
        for (const char byte : text) codePoints += isContinuationByte(byte) ? 0 : 1;
        const auto width = static_cast<std::size_t>(std::max(0, *placeholder.width));
        if (codePoints < width) {
            const std::string padding(width - codePoints, ' ');
            // The minus flag puts the padding on the right. Text is filled with spaces even when
            // the zero flag is set.
            text = placeholder.flags.find('-') != std::string::npos ? text + padding : padding + text;
        }
    }
    return text;
}

// Visitor with one overload for each type a LogArgument can hold. It keeps a reference, so it must
// be used while the placeholder is alive.
struct Render {
    const Placeholder& placeholder;

    // The conversion letter is ignored for strings: "%d" given text still prints the text, and no
    // string is passed to snprintf.
    std::string operator()(const std::string& text) const { return formatText(placeholder, text); }

    std::string operator()(std::int64_t number) const {
        const char conversion = placeholder.conversion;
        if (isTextConversion(conversion)) return formatText(placeholder, std::to_string(number));
        if (isFloatConversion(conversion)) return printNumber(printfSpec(placeholder, "", conversion), static_cast<double>(number));
        if (conversion == 'c') {
            std::string character;
            // A negative number such as -1 turns into a huge unsigned value here, which
            // appendCodePoint replaces with U+FFFD.
            appendCodePoint(character, static_cast<std::uint32_t>(number));
            return formatText(placeholder, character);
        }
        if (conversion == 'd' || conversion == 'i') {
            return printNumber(printfSpec(placeholder, "ll", conversion), static_cast<long long>(number));
        }
        // The remaining conversions are unsigned, so -1 under "%x" prints as sixteen f digits.
        return (*this)(static_cast<std::uint64_t>(number));
    }

    std::string operator()(std::uint64_t number) const {
        const char conversion = placeholder.conversion;
        if (isTextConversion(conversion)) return formatText(placeholder, std::to_string(number));
        if (isFloatConversion(conversion)) return printNumber(printfSpec(placeholder, "", conversion), static_cast<double>(number));
        // The signed overload handles 'c' itself, so the two overloads do not call each other in a
        // loop.
        if (conversion == 'c') return (*this)(static_cast<std::int64_t>(number));
        if (conversion == 'p') return printNumber(printfSpec(placeholder, "ll", 'x'), static_cast<unsigned long long>(number)).insert(0, "0x");
        if (conversion == 'd' || conversion == 'i') {
            // Printed as unsigned although the format says signed; the largest uint64 would
            // otherwise show as -1.
            return printNumber(printfSpec(placeholder, "ll", 'u'), static_cast<unsigned long long>(number));
        }
        return printNumber(printfSpec(placeholder, "ll", conversion), static_cast<unsigned long long>(number));
    }

    std::string operator()(double number) const {
        const char conversion = placeholder.conversion;
        if (isTextConversion(conversion)) return formatText(placeholder, shortestDouble(number));
        // A fraction under an integer placeholder keeps its value rather than being cut.
        return printNumber(printfSpec(placeholder, "", isFloatConversion(conversion) ? conversion : 'g'), number);
    }

    // A bool style wins over the conversion letter: true gives "YES" under "%{BOOL}d", "true"
    // under "%{bool}d" and 1 under plain "%d".
    std::string operator()(bool value) const {
        if (placeholder.boolStyle == "BOOL") return value ? "YES" : "NO";
        if (placeholder.boolStyle == "bool" || isTextConversion(placeholder.conversion)) return value ? "true" : "false";
        return (*this)(static_cast<std::int64_t>(value ? 1 : 0));
    }
};

// Input for the hash. It leaves out width, precision and conversion, so the same value hashes
// alike under "%{mask.hash}d" and "%{mask.hash}10d".
std::string plainText(const LogArgument& argument) {
    return std::visit(
        [](const auto& value) -> std::string {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>) return value;
            else if constexpr (std::is_same_v<V, bool>) return value ? "true" : "false";
            else if constexpr (std::is_same_v<V, double>) return shortestDouble(value);
            else return std::to_string(value);
        },
        argument.value());
}

std::string render(const Placeholder& placeholder, const LogArgument& argument) {
    // Tested first, so a hash is printed even if the placeholder is also marked public or private.
    if (placeholder.maskHash) return maskHash(plainText(argument));
    // Text is user data unless the call site says otherwise, whatever the placeholder.
    const bool isPrivate = placeholder.isPrivate ||
                           (!placeholder.isPublic && (argument.isText() || isTextConversion(placeholder.conversion)));
    // The private mark beats the public one when both are given. Width is not applied to this
    // marker, so padding does not vary the output.
    if (isPrivate) return std::string(kPrivate);
    return std::visit(Render{placeholder}, argument.value());
}

// Clamped to +-INT_MAX: a cast would wrap, and INT_MIN could not be negated.
std::optional<int> integerArgument(const LogArgument& argument) {
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    if (const auto* value = std::get_if<std::int64_t>(&argument.value()))
        return static_cast<int>(std::clamp<std::int64_t>(*value, -kLargest, kLargest));
    if (const auto* value = std::get_if<std::uint64_t>(&argument.value()))
        return static_cast<int>(std::min<std::uint64_t>(*value, kLargest));
    // Text, doubles and booleans cannot serve as a width or precision; the caller then goes on as
    // if none had been given.
    return std::nullopt;
}

}  // namespace

std::string maskHash(std::string_view value) {
    const auto digest = sha256(value);
    const auto hash = base64Encode(std::span<const std::uint8_t>(digest.data(), 16));
    return "<mask.hash: '" + hash + "'>";
}

std::string formatLogMessage(std::string_view format, std::span<const LogArgument> arguments) {
    std::string message;
    message.reserve(format.size());
    std::size_t nextArgument = 0;
    std::size_t index = 0;
    while (index < format.size()) {
        const auto percent = format.find('%', index);
        // When no percent sign is left, the count is far larger than the rest of the format, and
        // substr stops at the end.
        message.append(format.substr(index, percent - index));
        if (percent == std::string_view::npos) break;
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            message.push_back('%');
            index = percent + 2;
            continue;
        }
        Placeholder placeholder;
        const auto end = parsePlaceholder(format, percent, placeholder);
        // Emits the percent sign alone and resumes right after it, so in "50%)" the bracket is
        // copied as ordinary text by the next round.
        if (!end) {
            message.push_back('%');
            index = percent + 1;
            continue;
        }
        // A placeholder takes its stars and its value together or not at all: "%*.*f" needs three
        // arguments.
        const std::size_t needed = 1 + (placeholder.widthFromArgument ? 1 : 0) + (placeholder.precisionFromArgument ? 1 : 0);
        if (nextArgument + needed > arguments.size()) {
            // Nothing to fill it with: keep the placeholder text as written.
            message.append(format.substr(percent, *end - percent));
            // Uses up what is left, so later placeholders also stay as written instead of taking
            // values meant for this one. With a single argument, "%*d %d" comes out unchanged.
            nextArgument = arguments.size();
            index = *end;
            continue;
        }
        if (placeholder.widthFromArgument) {
            placeholder.width = integerArgument(arguments[nextArgument++]);
            // As in C, a negative star width means left alignment: -5 becomes the minus flag and
            // width 5.
            if (placeholder.width && *placeholder.width < 0) {
                placeholder.flags.push_back('-');
                placeholder.width = -*placeholder.width;
            }
        }
        if (placeholder.precisionFromArgument) {
            placeholder.precision = integerArgument(arguments[nextArgument++]);
            // Also as in C, a negative star precision counts as not given.
            if (placeholder.precision && *placeholder.precision < 0) placeholder.precision.reset();
        }
        // Padding comes from the format or an argument; keep it from growing without bound.
        if (placeholder.width) placeholder.width = std::min(*placeholder.width, kMaximumPadding);
        const LogArgument& argument = arguments[nextArgument++];
        // For text, precision can only shorten, so it needs no cap; capping it would cut a string
        // that was allowed 5000 bytes at 4096.
        if (placeholder.precision && !argument.isText()) {
            placeholder.precision = std::min(*placeholder.precision, kMaximumPadding);
        }
        message.append(render(placeholder, argument));
        index = *end;
    }
    return message;
}

}  // namespace platform::foundation
