#pragma once

// The parser of the mail composer. The message body is a web area; every
// static text, link, empty paragraph and image of the message becomes a part,
// while quoted earlier messages, the signature and plain-text body blocks
// become ignored parts that are never checked. Class-level reads on the
// composer's window tell whether it is a message window and give the texts of
// its To and Cc fields.

#include "ContentParser/AXContentParser.hpp"
#include "ContentParser/RoleList.hpp"
#include "ContentParser/WalkPath.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/foundation/Logger.hpp"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

class AXContentParserMail final : public AXContentParser {
public:
    // What a walk found, both lists in document order.
    struct Parts {
        std::vector<TextPart> main;
        std::vector<TextPart> ignored;
    };

    explicit AXContentParserMail(TextPartSeparators textPartSeparators);

    const TextPartSeparators& textPartSeparators() const override { return textPartSeparators_; }
    // `existingTextParts` is not used. One instance serves one parse at a
    // time: a second caller waits until the first is done.
    ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                         const std::vector<TextPart>& existingTextParts) override;

    // The walk below `element`: `existingTextParts` with the new main parts
    // appended, and the ignored parts. Uses the web area of the current parse.
    Parts parseTreeParts(const AXUIElement& element, std::string_view appBundleID,
                         std::vector<TextPart> existingTextParts);
    // Whether the element belongs to the message text that is checked: not
    // quoted, not the signature, not a plain-text body block.
    bool isMessageContent(const AXUIElement& element, std::string_view role) const;

    // The web area of the message being parsed; none outside one (the subject).
    const std::optional<AXUIElement>& webArea() const { return webArea_; }
    const std::vector<std::string>& supportedRoles() const { return supportedRoles_.roles(); }

    // Whether the element's window is a mail message window (composer or viewer).
    static bool isMessageWindow(const AXUIElement& element);
    // The recipients' tokens of the To (Cc) field, joined with ", "; none
    // without a window, a field or recipients.
    static std::optional<std::u16string> toFieldText(const AXUIElement& element);
    static std::optional<std::u16string> ccFieldText(const AXUIElement& element);
    // The To and Cc texts that exist, joined with ", ".
    static std::optional<std::u16string> recipientsText(const AXUIElement& element);
    // The values of the children of the shallowest element of the window (down
    // to its grandchildren) that `matching` accepts, joined with ", ".
    static std::optional<std::u16string> fieldText(const AXUIElement& element,
                                                   const AccessibilityExtensions::ElementPredicate& matching);

private:
    Parts walk(const AXUIElement& element, std::vector<TextPart> main, WalkPath& path) const;
    // The static text or link at `index` of `siblings`.
    void addText(const std::vector<AXUIElement>& siblings, std::size_t index, const std::string& role,
                 const std::vector<AXUIElement>& linkChildren, Parts& parts) const;
    // How a static text ends: on the same line as the next one, without
    // (`inline`) or with (`inlineBlock`) a gap, else a `block`.
    TextPartType textKind(const AXUIElement& text, const AXUIElement& next) const;
    TextPart makePart(const AXUIElement& element, TextPartType type, const std::vector<TextPart>& main) const;
    // Where the element's text lies in the web area's text; 0 when unknown.
    std::int64_t webAreaLocation(const AXUIElement& element) const;

    platform::foundation::Logger log_;
    std::optional<AXUIElement> webArea_;
    TextPartSeparators textPartSeparators_;
    RoleList supportedRoles_;
    std::recursive_mutex parseInProgress_;
};

}  // namespace ContentParser
