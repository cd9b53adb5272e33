#include "platform/foundation/StringsFile.hpp"

#include "platform/foundation/Text.hpp"

#include <cctype>

namespace platform::foundation {

namespace {

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The UTF-8 text of the file, whatever its encoding mark says.
std::string textOf(std::string_view bytes) {
    auto utf16 = [&](bool bigEndian) {
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            units += static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
        }
        return toUtf8(units);
    };
    if (bytes.starts_with("\xFF\xFE")) return utf16(false);
    if (bytes.starts_with("\xFE\xFF")) return utf16(true);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return std::string(bytes);
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<std::map<std::string, std::string>> parse() {
        std::map<std::string, std::string> table;
        for (;;) {
            if (!skipSpaceAndComments()) return std::nullopt;
            if (atEnd()) return table;
            auto key = token();
            if (!key || !skipSpaceAndComments()) return std::nullopt;
            std::optional<std::string> value = key;
            if (peek() == '=') {
                ++position_;
                if (!skipSpaceAndComments()) return std::nullopt;
                value = token();
                if (!value || !skipSpaceAndComments()) return std::nullopt;
            }
            if (peek() != ';') return std::nullopt;
            ++position_;
            table.insert_or_assign(std::move(*key), std::move(*value));
        }
    }

private:
    bool atEnd() const { return position_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[position_]; }

    // False on a comment that never ends.
    bool skipSpaceAndComments() {
        while (!atEnd()) {
            const char c = text_[position_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++position_;
            } else if (text_.substr(position_, 2) == "//") {
                const auto end = text_.find('\n', position_);
                position_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(position_, 2) == "/*") {
                const auto end = text_.find("*/", position_ + 2);
                if (end == std::string_view::npos) return false;
                position_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    static bool isBareCharacter(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' || c == ':' ||
               c == '/' || c == '-';
    }

    std::optional<std::string> token() {
        if (peek() == '"') return quoted();
        const std::size_t start = position_;
        while (!atEnd() && isBareCharacter(text_[position_])) ++position_;
        if (position_ == start) return std::nullopt;
        return std::string(text_.substr(start, position_ - start));
    }

    std::optional<std::string> quoted() {
        ++position_;  // opening quote
        std::string out;
        while (!atEnd()) {
            const char c = text_[position_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) return std::nullopt;
            const char escaped = text_[position_++];
            switch (escaped) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'U':
            case 'u': {
                auto unit = hexUnit();
                if (!unit) return std::nullopt;
                char32_t codePoint = *unit;
                // A surrogate pair comes as two escapes.
                if (codePoint >= 0xD800 && codePoint < 0xDC00 && text_.substr(position_, 2).size() == 2 &&
                    text_[position_] == '\\' && (text_[position_ + 1] == 'U' || text_[position_ + 1] == 'u')) {
                    position_ += 2;
                    auto low = hexUnit();
                    if (!low || *low < 0xDC00 || *low >= 0xE000) return std::nullopt;
                    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
                }
                // A lone surrogate has no UTF-8 form.
                if (codePoint >= 0xD800 && codePoint < 0xE000) codePoint = 0xFFFD;
                appendUtf8(out, codePoint);
                break;
            }
            default: out += escaped; break;
            }
        }
        return std::nullopt;  // no closing quote
    }

    std::optional<char32_t> hexUnit() {
        if (position_ + 4 > text_.size()) return std::nullopt;
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[position_++];
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
            value = value * 16 + static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                                  : (c | 0x20) - 'a' + 10);
        }
        return value;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

std::optional<std::map<std::string, std::string>> parseStringsFile(std::string_view bytes) {
    const std::string text = textOf(bytes);
    return Parser(text).parse();
}

}  // namespace platform::foundation
