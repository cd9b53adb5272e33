/*
 * Turns JSON text into a TextError in a single forward pass, writing each value straight into the
 * field it belongs to. Reader supplies the grammar: object and array drive the loops and call back
 * for each member or element, and the callbacks pick the field by name and call the next reading
 * step. All steps share one position in the text, which is not wound back after a failure, so the
 * first false travels up to readMatchDocument and ends the whole read. Bit masks beside the loops
 * record which members came, to refuse duplicates and find gaps.
 */
#include "MXCore/MatchDocumentReader.hpp"

#include "MXCore/JsonCursor.hpp"

#include <cstdint>
#include <limits>
#include <string>

namespace MXCore {

namespace {

// A strict JSON reader over one text. Every reading step gives false on
// anything it does not accept; the steps above it give up at once.
class Reader : public JsonCursor {
public:
    using JsonCursor::JsonCursor;

    bool takeNull() { return takeWord("null"); }

    // An object; `member(name)` reads the value of each member.
    template <class Member>
    bool object(Member&& member) {
        if (!take('{')) return false;
        // The empty object is settled here because the loop demands a member on each round. That
        // also refuses a trailing comma: after {"a":1, the next round finds } where a quoted name
        // must start.
        if (take('}')) return true;
        do {
            std::string_view name;
            // The order matters: name, colon, then the callback, which must consume exactly the
            // value so that the next character is a comma or the closing brace.
            if (!plainName(name) || !take(':') || !member(name)) return false;
        } while (take(','));
        return take('}');
    }

    // An array; `element()` reads each element.
    template <class Element>
    bool array(Element&& element) {
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            // After a trailing comma the callback runs once more, at the closing bracket, and
            // fails there because no value starts with it.
            if (!element()) return false;
        } while (take(','));
        return take(']');
    }

    bool boolean(bool& value) {
        if (takeWord("true")) {
            value = true;
        } else if (takeWord("false")) {
            value = false;
        } else {
            return false;
        }
        return true;
    }

    // A whole number written without fraction or exponent, within long long.
    bool integer(long long& value) {
        skipBlanks();
        const bool negative = at_ < text_.size() && text_[at_] == '-';
        if (negative) ++at_;
        if (at_ >= text_.size() || !isDigit(text_[at_])) return false;
        // The negative range reaches one further than the positive: 9223372036854775808 is
        // accepted only with a minus sign.
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<long long>::max()) + (negative ? 1 : 0);
        std::uint64_t magnitude = 0;
        // A leading zero stands alone. For 01 the value 0 is read and the 1 stays behind, where
        // the caller expects a comma or a closing bracket and fails.
        if (text_[at_] == '0') {
            ++at_;
        } else {
            while (at_ < text_.size() && isDigit(text_[at_])) {
                const auto digit = static_cast<std::uint64_t>(text_[at_++] - '0');
                // Tested before multiplying, so magnitude cannot pass the limit. With magnitude
                // 922337203685477580 and the positive limit, digit 7 gives (limit - 7) / 10 =
                // 922337203685477580 and passes; digit 8 gives 922337203685477579 and is refused.
                if (magnitude > (limit - digit) / 10) return false;
                magnitude = magnitude * 10 + digit;
            }
        }
        // Without this test 12.5 would be read as 12 and fail only at the next separator; here it
        // is refused before value is written.
        if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) return false;
        // The subtraction is done unsigned, where wrapping is defined: 5 becomes 2^64 - 5, which
        // converts to -5. Negating a signed value instead would overflow for the lowest long long.
        value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
        return true;
    }

    // Copies the text in runs rather than byte by byte. Bytes are checked in place, and a run is
    // appended when an escape or the closing quote ends it. After a failure value may hold the
    // part read so far.
    bool string(std::string& value) {
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != '"') return false;
        ++at_;
        value.clear();
        // Start of the bytes that are checked but not yet appended.
        std::size_t run = at_;
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                value.append(text_, run, at_ - run);
                ++at_;
                return true;
            }
            if (c == '\\') {
                value.append(text_, run, at_ - run);
                if (!escape(value)) return false;
                // The next run starts after the escape, whose decoded form is already in value.
                run = at_;
            } else if (c < 0x20) {
                // JSON allows control characters in a string only as escapes, so a raw line break
                // ends the read.
                return false;
            } else if (c < 0x80) {
                ++at_;
            } else if (const auto length = utf8SequenceLength(); length > 0) {
                // Steps over the whole sequence; its bytes stay in the current run and are copied
                // unchanged.
                at_ += length;
            } else {
                return false;
            }
        }
        // The text ended before a closing quote.
        return false;
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    // On a mismatch only blanks are consumed, so callers can try one word after another, as
    // boolean does, or try null before a value. What follows the word is not looked at: in nullx
    // the x is left for the next step to refuse.
    bool takeWord(std::string_view word) {
        skipBlanks();
        // Near the end substr gives a shorter piece, which compares unequal instead of reading
        // past the text.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // A member name as written: names with escapes or other than ASCII are
    // none the engine writes, and are left to the strict decoder.
    bool plainName(std::string_view& name) {
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != '"') return false;
        const std::size_t begin = ++at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
            ++at_;
        }
        // The loop stops at a quote or at the end of the text; only a quote completes the name.
        if (at_ >= text_.size()) return false;
        // A view into the text, not a copy, so comparing names allocates nothing.
        name = text_.substr(begin, at_ - begin);
        ++at_;
        return true;
    }

    // The length of the well-formed UTF-8 sequence at `at_` (RFC 3629: no
    // overlong forms, no surrogates, nothing past U+10FFFF), or 0.
    std::size_t utf8SequenceLength() const {
        // Past the end this gives 0, which lies in none of the ranges below, so a sequence cut off
        // by the end of the text is refused without a separate length test.
        const auto byte = [&](std::size_t offset) {
            return at_ + offset < text_.size() ? static_cast<unsigned char>(text_[at_ + offset]) : 0;
        };
        const auto within = [](unsigned char value, unsigned char low, unsigned char high) {
            return value >= low && value <= high;
        };
        const unsigned char lead = byte(0);
        // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which
        // fit one byte.
        if (within(lead, 0xC2, 0xDF)) return within(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (within(lead, 0xE0, 0xEF)) {
            // The second byte carries the special cases: after 0xE0 anything below 0xA0 would be a
            // value under 0x800, and after 0xED anything above 0x9F would be a surrogate.
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            return within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (within(lead, 0xF0, 0xF4)) {
            // After 0xF0 the second byte starts at 0x90, which gives 0x10000, the first value
            // needing four bytes; after 0xF4 it ends at 0x8F, the last one within 0x10FFFF.
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            return within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) && within(byte(3), 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    // Reads exactly four hex digits of either case, shifting in four bits each: 00e9 gives 0xE9.
    // On a bad digit the position has already moved.
    bool hex4(std::uint32_t& value) {
        if (at_ + 4 > text_.size()) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            int digit = -1;
            if (isDigit(c)) digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return false;
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    // The escape at `at_` (its backslash), appended as UTF-8. A surrogate
    // escape must be a high one followed by the escape of a low one.
    bool escape(std::string& value) {
        // Steps over the backslash; a text that ends right after it is refused.
        if (++at_ >= text_.size()) return false;
        const char kind = text_[at_++];
        switch (kind) {
        case '"': value += '"'; return true;
        case '\\': value += '\\'; return true;
        case '/': value += '/'; return true;
        case 'b': value += '\b'; return true;
        case 'f': value += '\f'; return true;
        case 'n': value += '\n'; return true;
        case 'r': value += '\r'; return true;
        case 't': value += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        std::uint32_t code = 0;
        if (!hex4(code)) return false;
        // A low surrogate here has no high one before it. A pair's low half is consumed below and
        // does not come through this test.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return false;
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half gives ten bits. For D83D and DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(value, code);
        return true;
    }

    // Expects no surrogates and nothing past 0x10FFFF, which escape ensures. Each following byte
    // takes six bits: 0xE9 becomes 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    static void appendUtf8(std::string& value, std::uint32_t code) {
        if (code < 0x80) {
            value += static_cast<char>(code);
        } else if (code < 0x800) {
            value += static_cast<char>(0xC0 | code >> 6);
            value += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            value += static_cast<char>(0xE0 | code >> 12);
            value += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            value += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            value += static_cast<char>(0xF0 | code >> 18);
            value += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            value += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            value += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

};

// Marks the member numbered `bit` as read; false when it was read before.
bool firstTime(std::uint32_t& seen, int bit) {
    // The bit must stay below 32, the width of seen.
    const std::uint32_t mask = std::uint32_t{1} << bit;
    if (seen & mask) return false;
    seen |= mask;
    return true;
}

// Null must be tried first, since it empties the value. Otherwise the value is created before it
// is read, so that read fills it in place; if that fails, a partly filled value remains and the
// false return discards the whole match.
template <class T, class Read>
bool optionalValue(Reader& reader, std::optional<T>& value, Read&& read) {
    if (reader.takeNull()) {
        value.reset();
        return true;
    }
    return read(value.emplace());
}

// Each string is read directly into a new last element.
bool readStrings(Reader& reader, std::vector<std::string>& values) {
    return reader.array([&] { return reader.string(values.emplace_back()); });
}

// An object of two required strings: a category, a language.
bool readTextPair(Reader& reader, std::string_view firstName, std::string& first, std::string_view secondName,
                  std::string& second) {
    // Both bits must be set at the end: with only the first member present seen is 0b01 and the
    // pair is refused. Either order of the members is accepted.
    std::uint32_t seen = 0;
    return reader.object([&](std::string_view name) {
        if (name == firstName) return firstTime(seen, 0) && reader.string(first);
        if (name == secondName) return firstTime(seen, 1) && reader.string(second);
        return false;
    }) && seen == 0b11;
}

bool optionalFlag(Reader& reader, std::optional<bool>& value) {
    return optionalValue(reader, value, [&](bool& v) { return reader.boolean(v); });
}

// Unlike a fix, a URL must have its value, and null is not accepted for it.
bool readURL(Reader& reader, RuleURL& url) {
    std::uint32_t seen = 0;
    return reader.object([&](std::string_view name) {
        return name == "value" && firstTime(seen, 0) && reader.string(url.value);
    }) && seen == 0b1;
}

// No member is required, so seen only guards against duplicates and {} gives a diff with no field
// set.
bool readDiff(Reader& reader, TextDiff& diff) {
    std::uint32_t seen = 0;
    return reader.object([&](std::string_view name) {
        if (name == "added") return firstTime(seen, 0) && optionalFlag(reader, diff.added);
        if (name == "removed") return firstTime(seen, 1) && optionalFlag(reader, diff.removed);
        if (name == "count") {
            return firstTime(seen, 2) &&
                   optionalValue(reader, diff.count, [&](long long& v) { return reader.integer(v); });
        }
        if (name == "value") {
            return firstTime(seen, 3) &&
                   optionalValue(reader, diff.value, [&](std::string& v) { return reader.string(v); });
        }
        return false;
    });
}

// The entry is added before reading, so {} still counts as a fix, one without a value.
bool readFix(Reader& reader, std::vector<CoreReplacementProposal>& fixes) {
    auto& fix = fixes.emplace_back();
    std::uint32_t seen = 0;
    return reader.object([&](std::string_view name) {
        return name == "value" && firstTime(seen, 0) &&
               optionalValue(reader, fix.value, [&](std::string& v) { return reader.string(v); });
    });
}

// Only the id, description and issueType are required. The other members may be absent or null,
// and the enumerators are their bit numbers in seen.
bool readRule(Reader& reader, CheckerRule& rule) {
    enum : int { id, description, issueType, showInline, urls, category, textDiffs, isPremium, tags, importanceScore };
    std::uint32_t seen = 0;
    const bool read = reader.object([&](std::string_view name) {
        if (name == "id") return firstTime(seen, id) && reader.string(rule.id);
        if (name == "description") return firstTime(seen, description) && reader.string(rule.description);
        if (name == "issueType") return firstTime(seen, issueType) && reader.string(rule.issueType);
        if (name == "showInline") return firstTime(seen, showInline) && optionalFlag(reader, rule.showInline);
        if (name == "isPremium") return firstTime(seen, isPremium) && optionalFlag(reader, rule.isPremium);
        if (name == "category") {
            return firstTime(seen, category) && optionalValue(reader, rule.category, [&](Category& v) {
                       return readTextPair(reader, "id", v.id, "name", v.name);
                   });
        }
        if (name == "urls") {
            return firstTime(seen, urls) && optionalValue(reader, rule.urls, [&](std::vector<RuleURL>& v) {
                       return reader.array([&] { return readURL(reader, v.emplace_back()); });
                   });
        }
        if (name == "textDiffs") {
            return firstTime(seen, textDiffs) && optionalValue(reader, rule.textDiffs, [&](std::vector<TextDiff>& v) {
                       return reader.array([&] { return readDiff(reader, v.emplace_back()); });
                   });
        }
        if (name == "tags") {
            return firstTime(seen, tags) && optionalValue(reader, rule.tags, [&](std::vector<std::string>& v) {
                       return readStrings(reader, v);
                   });
        }
        // A score the engine does not write: only when absent.
        if (name == "importanceScore") return firstTime(seen, importanceScore) && reader.takeNull();
        return false;
    });
    // These are bits 0 to 2, so the mask is 0b111; bits of optional members are masked out of the
    // comparison.
    const std::uint32_t required = 1u << id | 1u << description | 1u << issueType;
    return read && (seen & required) == required;
}

}  // namespace

// The match is returned only if every member was read and nothing follows the object; a partly
// filled one is dropped.
std::optional<TextError> readMatchDocument(std::string_view json) {
    // Bit numbers for seen. memberCount must stay last, because the final test derives the full
    // mask from it, so a new enumerator goes before it and needs a branch below.
    enum : int {
        id, isParagraphLevelCheck, rule, isCustomError, isSpellingError, isStyleError, isPunctuationError, isPicky,
        contextForSureMatch, language, description, shortDescription, start, end, length, originalPhrase,
        contextPhrase, longContextPhrase, fixes, memberCount
    };
    Reader reader(json);
    TextError match;
    std::uint32_t seen = 0;
    const bool read = reader.object([&](std::string_view name) {
        // These helpers mark the member before reading it, so a second occurrence fails without
        // overwriting the first value.
        const auto flag = [&](int bit, bool& value) { return firstTime(seen, bit) && reader.boolean(value); };
        const auto text = [&](int bit, std::string& value) { return firstTime(seen, bit) && reader.string(value); };
        // The position must lie in the text; `end` is the engine's and not checked.
        const auto offset = [&](int bit, long long& value) {
            return firstTime(seen, bit) && reader.integer(value) && value >= 0;
        };
        // Choosing by the first letter keeps the name comparisons few. A branch must sit under its
        // name's own first letter or it is not reached; an empty name goes to default.
        switch (name.size() ? name[0] : '\0') {
        case 'c':
            if (name == "contextForSureMatch") {
                return firstTime(seen, contextForSureMatch) && reader.integer(match.contextForSureMatch);
            }
            if (name == "contextPhrase") return text(contextPhrase, match.contextPhrase);
            break;
        case 'd':
            if (name == "description") return text(description, match.description);
            break;
        case 'e':
            if (name == "end") return firstTime(seen, end) && reader.integer(match.end);
            break;
        case 'f':
            if (name == "fixes") {
                // The bit records that the member came, not that it has elements, so an empty
                // array is enough.
                return firstTime(seen, fixes) && reader.array([&] { return readFix(reader, match.fixes); });
            }
            break;
        case 'i':
            if (name == "id") return text(id, match.id);
            if (name == "isParagraphLevelCheck") return flag(isParagraphLevelCheck, match.isParagraphLevelCheck);
            if (name == "isCustomError") return flag(isCustomError, match.isCustomError);
            if (name == "isSpellingError") return flag(isSpellingError, match.isSpellingError);
            if (name == "isStyleError") return flag(isStyleError, match.isStyleError);
            if (name == "isPunctuationError") return flag(isPunctuationError, match.isPunctuationError);
            if (name == "isPicky") return flag(isPicky, match.isPicky);
            break;
        case 'l':
            if (name == "language") {
                return firstTime(seen, language) &&
                       readTextPair(reader, "code", match.language.code, "name", match.language.name);
            }
            if (name == "length") return offset(length, match.length);
            if (name == "longContextPhrase") return text(longContextPhrase, match.longContextPhrase);
            break;
        case 'o':
            if (name == "originalPhrase") return text(originalPhrase, match.originalPhrase);
            break;
        case 'r':
            if (name == "rule") return firstTime(seen, rule) && readRule(reader, match.rule);
            break;
        case 's':
            if (name == "start") return offset(start, match.start);
            if (name == "shortDescription") return text(shortDescription, match.shortDescription);
            break;
        default:
            break;
        }
        // An unknown name ends the read, as its value is not skipped.
        return false;
    });
    // With 19 members the full mask is (1 << 19) - 1 = 524287, so one missing member leaves seen
    // different.
    if (!read || !reader.atEnd() || seen != (std::uint32_t{1} << memberCount) - 1) return std::nullopt;
    return match;
}

}  // namespace MXCore
