#pragma once

#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

enum class TextAlignment { leading, center, trailing };
enum class TruncationMode { head, middle, tail };

// One stretch of text with its own attributes; unset attributes come from the
// environment (font, foreground colour).
struct TextRun {
    std::string text = {};  // UTF-8
    std::optional<Font> font = std::nullopt;
    std::optional<Color> color = std::nullopt;
    std::optional<FontWeight> weight = std::nullopt;  // overrides the font's weight
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool monospaced = false;
    std::optional<std::string> link = std::nullopt;  // URL opened when the run is clicked
    bool operator==(const TextRun&) const = default;
};

// Text as a sequence of attributed runs.
class AttributedText {
public:
    AttributedText() = default;
    explicit AttributedText(std::string plain);
    explicit AttributedText(std::vector<TextRun> runs) : runs_(std::move(runs)) {}

    // Inline Markdown: emphasis, strong, code, links; paragraphs joined by
    // line breaks. None when the input is not valid UTF-8 or cannot be parsed.
    static std::optional<AttributedText> markdown(const std::string& source);

    std::string plainText() const;
    const std::vector<TextRun>& runs() const { return runs_; }
    std::vector<TextRun>& runs() { return runs_; }
    void append(TextRun run) { runs_.push_back(std::move(run)); }
    AttributedText operator+(const AttributedText& other) const;
    bool operator==(const AttributedText&) const = default;

private:
    std::vector<TextRun> runs_;
};

}  // namespace platform::ui
