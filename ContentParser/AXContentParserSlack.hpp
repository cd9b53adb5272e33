#pragma once

// The parser of the chat composer. The composer is a web editor: a text area
// whose children are paragraphs (groups) and lists, the paragraphs holding
// static texts, links, nested groups and images. Code blocks, quotes and
// inline code stay out of checking, list markers take their place on the
// element side only, and emoji images become their emoji again (found through
// the shortcode their description stands for), so the checker sees the emoji
// where the user sees the picture.

#include "ContentParser/AXContentParser.hpp"
#include "ContentParser/DomMarkers.hpp"
#include "ContentParser/RoleList.hpp"
#include "ContentParser/WalkPath.hpp"
#include "platform/foundation/Logger.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ContentParser {

class AXContentParserSlack final : public AXContentParser {
public:
    explicit AXContentParserSlack(TextPartSeparators textPartSeparators);

    const TextPartSeparators& textPartSeparators() const override { return textPartSeparators_; }
    // The application identifier and `existingTextParts` are not used.
    ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                         const std::vector<TextPart>& existingTextParts) override;

    // The shortcode an emoji image's description stands for (":thumbs_up:",
    // ":people_holding_hands::skin-tone-2-4:"); none for another image.
    std::optional<std::u16string> emojiShortcode(const AXUIElement& image) const;
    // The skin-tone suffix a lower-case description names; two tones combine
    // (":skin-tone-2-4:"), and a longer phrase wins over one inside it.
    std::optional<std::u16string> skinToneShortcode(std::u16string_view description) const;

    // The inner steps, each appending to `parts`.
    void parseGroup(const AXUIElement& group, const std::vector<AXUIElement>& children,
                    std::vector<TextPart>& parts) const;
    void parseList(const AXUIElement& list, const AXUIElement& textArea, std::vector<TextPart>& parts) const;
    void parseChildren(const AXUIElement& parent, const std::vector<AXUIElement>& children,
                       std::vector<TextPart>& parts) const;
    // `block` for a child of a code block or quote, `placeholder` for inline code.
    std::optional<TextPartType> childType(const AXUIElement& child, const AXUIElement& parent) const;

    const std::vector<std::string>& supportedRoles() const { return supportedRoles_.roles(); }
    const std::vector<std::u16string>& stopwords() const { return stopwords_; }
    const std::vector<std::pair<std::u16string, std::u16string>>& skinToneShortcodes() const {
        return skinToneShortcodes_;
    }

private:
    void parseChildren(const AXUIElement& parent, const std::vector<AXUIElement>& children,
                       std::vector<TextPart>& parts, WalkPath& path) const;
    void addText(const AXUIElement& text, std::optional<TextPartType> keptOut, std::vector<TextPart>& parts) const;
    void addImage(const AXUIElement& image, std::optional<TextPartType> keptOut, std::vector<TextPart>& parts) const;

    platform::foundation::Logger log_;
    TextPartSeparators textPartSeparators_;
    RoleList supportedRoles_;
    std::vector<std::u16string> stopwords_;
    std::vector<std::pair<std::u16string, std::u16string>> skinToneShortcodes_;
};

}  // namespace ContentParser
