#pragma once

// A place in one JSON text and the steps every reader of the engine's
// results takes there: skipping blanks, taking a given character, seeing
// the end. The readers build their own grammar on top.

#include <cstddef>
#include <string_view>

namespace MXCore {

class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : text_(text) {}

    bool atEnd() {
        skipBlanks();
        return at_ == text_.size();
    }

    bool take(char expected) {
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != expected) return false;
        ++at_;
        return true;
    }

protected:
    static bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace MXCore
