/*
 * Flattens the composer's element tree into one run of text parts, in reading order. Paragraphs go
 * to parseGroup and lists to parseList, which hands what is left of an item back to parseGroup;
 * parseChildren then goes down through nested groups and ends in addText or addImage. These steps
 * append to the same vector, and a new part takes its start in the element text and in the checked
 * text from the parts already there, so the order of appending must be the order of the text.
 */
#include "ContentParser/AXContentParserSlack.hpp"

#include "ContentParser/ContentParserLog.hpp"
#include "ContentParser/EmptyGroup.hpp"
#include "ContentParser/SlackEmojiTable.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;

namespace {

constexpr const char* kSlackParseSignature = "parseTree(of:appIdentifier:existingTextParts:)";
constexpr const char* kShortcodeSignature = "emojiShortcode(for:)";
// What the composer shows for a bulleted list item's marker, and the bullet it stands for.
constexpr char16_t kPrivateBullet = u'\uE506';
constexpr char16_t kBullet = u'\u2022';

// Both childType and the walk in parseChildren ask for this same list, so they classify a child
// alike.
const std::vector<std::string> kParagraphMarkers = {std::string(ax::AXAttributes::domClassList),
                                                    std::string(ax::AXAttributes::blockQuoteLevel), "AXSubrole"};

// Cuts the given characters from both ends and leaves inner ones alone: "red heart - " with "- "
// gives "red heart". A text with nothing else in it returns early, because substr would throw on a
// start of npos.
std::u16string trimmed(std::u16string_view text, std::u16string_view characters) {
    const std::size_t start = text.find_first_not_of(characters);
    if (start == std::u16string_view::npos) return {};
    return std::u16string(text.substr(start, text.find_last_not_of(characters) - start + 1));
}

}  // namespace

// Stopwords and skin-tone phrases are compared with lower-cased descriptions, so entries must be
// lower case. Each suffix has to end in a hyphen, one digit and a colon, since skinToneShortcode
// cuts off exactly those three units when it combines tones.
AXContentParserSlack::AXContentParserSlack(TextPartSeparators textPartSeparators)
    : log_(kLogSubsystem, "AXContentParserSlack"),
      textPartSeparators_(std::move(textPartSeparators)),
      supportedRoles_{roles::webArea, roles::textArea, roles::textField, roles::staticText, roles::group,
                      roles::list,    roles::link,     roles::heading,   roles::image},
      stopwords_{u"emoji", u"avec couleur", u"con tono", u"com tom"},
      skinToneShortcodes_{
          {u"light skin", u":skin-tone-2:"},
          {u"medium-light skin", u":skin-tone-3:"},
          {u"medium skin", u":skin-tone-4:"},
          {u"medium-dark skin", u":skin-tone-5:"},
          {u"dark skin", u":skin-tone-6:"},
          {u"heller hautton", u":hautton-2:"},
          {u"mittelheller hautton", u":hautton-3:"},
          {u"mittlerer hautton", u":hautton-4:"},
          {u"mitteldunkler hautton", u":hautton-5:"},
          {u"dunkler hautton", u":hautton-6:"},
          {u"piel claro", u":tono-de-piel-2:"},
          {u"piel medio-claro", u":tono-de-piel-3:"},
          {u"piel medio", u":tono-de-piel-4:"},
          {u"piel medio-oscuro", u":tono-de-piel-5:"},
          {u"piel oscuro", u":tono-de-piel-6:"},
          {u"peau claire", u":couleur-de-peau-2:"},
          {u"peau mi-claire", u":couleur-de-peau-3:"},
          {u"peau neutre", u":couleur-de-peau-4:"},
          {u"peau mi-fonc\u00e9e", u":couleur-de-peau-5:"},
          {u"peau sombre", u":couleur-de-peau-6:"},
          {u"carnagione chiara", u":carnagione-2:"},
          {u"carnagione medio-chiara", u":carnagione-3:"},
          {u"carnagione media", u":carnagione-4:"},
          {u"carnagione medio-scura", u":carnagione-5:"},
          {u"carnagione scura", u":carnagione-6:"},
          {u"pele claro", u":tom-de-pele-2:"},
          {u"pele m\u00e9dio a claro", u":tom-de-pele-3:"},
          {u"pele m\u00e9dio", u":tom-de-pele-4:"},
          {u"pele m\u00e9dio a escuro", u":tom-de-pele-5:"},
          {u"pele escuro", u":tom-de-pele-6:"},
      } {}

ParsedTree AXContentParserSlack::parseTree(const AXUIElement& element, std::string_view, const std::vector<TextPart>&) {
    const auto role = ax::role(element);
    if (role != roles::textArea) {
        log_.error("%s > unsupported element %{public}s", kSlackParseSignature, role.value_or("nil"));
        return ParsedTree(std::vector<TextPart>{}, {}, {});
    }
    std::vector<TextPart> parts;
    for (const AXUIElement& child : ax::children(element)) {
        const auto [childRole, children] = ax::roleAndChildren(child);
        // A child with no role or an unlisted one is passed over silently; a listed one that is
        // neither group nor list, such as a bare static text, is logged and gives no part either.
        if (!childRole || !supportedRoles_.contains(*childRole)) continue;
        if (*childRole == roles::group) parseGroup(child, children, parts);
        else if (*childRole == roles::list) parseList(child, element, parts);
        else log_.error("%s > unexpected element %{public}s", kSlackParseSignature, *childRole);
    }
    return ParsedTree(std::move(parts), {}, {});
}

void AXContentParserSlack::parseGroup(const AXUIElement& group, const std::vector<AXUIElement>& children,
                                      std::vector<TextPart>& parts) const {
    // An empty paragraph is still a line of the composer, so it gives a line feed to both texts.
    if (children.empty() || (children.size() == 1 && isEmptyGroup(children.front()))) {
        parts.emplace_back(group, u"\n", u"\n", nextElementLocation(parts), nextParsedLocation(parts), std::nullopt,
                           TextPartType::block, textPartSeparators_);
    }
    // Counted after the line feed above, so only parts from the children count as text. Without
    // the comparison, a paragraph that gave nothing would retype the last part of the paragraph
    // before it, or call back() on an empty vector.
    const std::size_t before = parts.size();
    parseChildren(group, children, parts);
    // Every paragraph that gave text ends its block.
    if (parts.size() > before) parts.back().setType(TextPartType::block, textPartSeparators_);
}

void AXContentParserSlack::parseList(const AXUIElement& list, const AXUIElement& textArea,
                                     std::vector<TextPart>& parts) const {
    for (const AXUIElement& item : ax::children(list)) {
        std::vector<AXUIElement> children = ax::children(item);
        // An item without children, or with its marker only, ends the list.
        if (children.empty()) return;
        const AXUIElement marker = children.front();
        const auto markerRole = ax::role(marker);
        for (const AXUIElement& piece : ax::children(marker)) {
            std::u16string text = ax::stringValue(piece);
            // Both bullets are single UTF-16 units, so the exchange does not change the marker's
            // length.
            if (text == std::u16string(1, kPrivateBullet)) text = std::u16string(1, kBullet);
            // The part refers to the marker, not to the piece inside it, and its checked text is
            // empty.
            parts.emplace_back(marker, std::move(text), u"", nextElementLocation(parts), nextParsedLocation(parts),
                               markerRole, TextPartType::inline_, textPartSeparators_);
        }
        // With the marker gone the item is read like a paragraph and ends its block the same way.
        // The text area is passed in place of a group, so its markers decide the type of the
        // item's direct children, and a blank item's line feed refers to it.
        children.erase(children.begin());
        if (children.empty()) return;
        parseGroup(textArea, children, parts);
    }
}

std::optional<TextPartType> AXContentParserSlack::childType(const AXUIElement& child, const AXUIElement& parent) const {
    return codeOrQuoteType(domMarkers(parent, kParagraphMarkers), child);
}

void AXContentParserSlack::parseChildren(const AXUIElement& parent, const std::vector<AXUIElement>& children,
                                         std::vector<TextPart>& parts) const {
    // One path object serves the whole walk and is passed to every nested call; the parent is
    // entered before any child, so the path begins at the top.
    WalkPath path(log_, "parseChildren(of:children:into:)");
    const auto start = path.enter(parent);
    parseChildren(parent, children, parts, path);
}

void AXContentParserSlack::parseChildren(const AXUIElement& parent, const std::vector<AXUIElement>& children,
                                         std::vector<TextPart>& parts, WalkPath& path) const {
    if (children.empty()) return;
    // The type depends on the parent's markers, read once, and on a child's subrole (inline code).
    const DomMarkers markers = domMarkers(parent, kParagraphMarkers);
    for (const AXUIElement& child : children) {
        const auto role = ax::role(child);
        if (!role) continue;
        const auto keptOut = codeOrQuoteType(markers, child);
        // Inside a link only static texts are read, so an image there gives no part. They take the
        // type worked out for the link itself.
        if (*role == roles::link) {
            for (const AXUIElement& text : ax::allDescendants(child, roles::staticText, 8)) addText(text, keptOut, parts);
        } else if (*role == roles::group && !keptOut) {
            // A plain group is only a wrapper: its children are read with it as their parent, so
            // its own markers decide their type. If the path gives no step, the group is skipped
            // and its siblings are still read.
            if (const auto step = path.enter(child)) parseChildren(child, ax::children(child), parts, path);
        } else if (*role == roles::group) {
            // A kept-out group is not walked; its first static text stands for it as one part.
            const auto text = ax::firstDescendant(child, roles::staticText);
            if (!text) return;  // the rest of the paragraph is not read
            addText(*text, keptOut, parts);
        } else if (*role == roles::staticText) {
            addText(child, keptOut, parts);
        } else if (*role == roles::image) {
            addImage(child, keptOut, parts);
        }
    }
}

// Kept-out text (code, quotes, inline code) stays on the element side only.
void AXContentParserSlack::addText(const AXUIElement& text, std::optional<TextPartType> keptOut,
                                   std::vector<TextPart>& parts) const {
    auto [value, role] = ax::valueAndRole(text);
    // The copy has to be made before value is moved into the part. Inline code "ls" gives two
    // units of element text and none of checked text.
    std::u16string base = keptOut ? std::u16string() : value;
    parts.emplace_back(text, std::move(value), std::move(base), nextElementLocation(parts), nextParsedLocation(parts),
                       std::move(role), keptOut.value_or(TextPartType::inline_), textPartSeparators_);
}

void AXContentParserSlack::addImage(const AXUIElement& image, std::optional<TextPartType> keptOut,
                                    std::vector<TextPart>& parts) const {
    if (const auto shortcode = emojiShortcode(image)) {
        // A name in no table is checked as its shortcode text.
        const EmojiShortcodeTable& table = emojiShortcodeTable();
        const auto found = table.find(*shortcode);
        const std::u16string& emoji = found != table.end() ? found->second : *shortcode;
        // The element text is empty, so the emoji exists in the checked text only, and it is set
        // afterwards on the part just added. In code or a quote that step is left out and the part
        // stays empty on both sides.
        parts.emplace_back(image, u"", u"", nextElementLocation(parts), nextParsedLocation(parts), std::nullopt,
                           TextPartType::inline_, textPartSeparators_);
        if (!keptOut) parts.back().replaceParsedText(emoji);
        return;
    }
    // Any other image keeps its value in both texts and is marked as a placeholder, whether or not
    // it sits in code or a quote.
    auto [value, role] = ax::valueAndRole(image);
    std::u16string base = value;
    parts.emplace_back(image, std::move(value), std::move(base), nextElementLocation(parts), nextParsedLocation(parts),
                       std::move(role), TextPartType::placeholder, textPartSeparators_);
}

// Only an image whose class list has the entry "emoji" qualifies. "Waving hand emoji with medium
// skin" is lower-cased, gives the suffix ":skin-tone-4:", is cut at "emoji" to "waving hand", and
// comes out as ":waving_hand::skin-tone-4:".
std::optional<std::u16string> AXContentParserSlack::emojiShortcode(const AXUIElement& image) const {
    const auto classes = ax::domClassList(image);
    if (!classes || std::find(classes->begin(), classes->end(), "emoji") == classes->end()) return std::nullopt;
    const auto description = ax::descriptionAttribute(image);
    if (!description) return std::nullopt;
    const std::u16string lowered =
        platform::foundation::lowercased(platform::foundation::trimmingWhitespaceAndNewlines(*description));
    if (lowered.empty()) return std::nullopt;
    // Read from the whole description, because the cut at a stopword below usually takes the tone
    // away.
    const std::u16string skinTone = skinToneShortcode(lowered).value_or(u"");

    std::u16string identifier = lowered;
    // Both prefixes are six UTF-16 units long, the accented letter being one. The word must go
    // before stopwords are searched, or "emoji sourire" would be cut at position 0 and leave
    // nothing.
    if (identifier.starts_with(u"emoji ") || identifier.starts_with(u"\u00e9moji ")) {
        identifier.erase(0, 6);
        log_.debug("%s > stripped prefix: %s", kShortcodeSignature, identifier);
    }
    // The first stopword in list order that occurs decides the cut, even if a later entry stands
    // earlier in the text.
    for (const std::u16string& stopword : stopwords_) {
        const std::size_t at = identifier.find(stopword);
        if (at == std::u16string::npos) continue;
        identifier = trimmed(std::u16string_view(identifier).substr(0, at), u"- ");
        break;
    }
    std::replace(identifier.begin(), identifier.end(), u' ', u'_');
    const std::u16string shortcode = u":" + identifier + u":" + skinTone;
    log_.debug("%s > description: %s\n  skinTone: %s\n  identifier: %s\n  shortcode: %s", kShortcodeSignature, lowered,
               skinTone, identifier, shortcode);
    // A description that is just "emoji" is cut to nothing and gives no shortcode, rather than
    // "::".
    if (identifier.empty()) return std::nullopt;
    return shortcode;
}

std::optional<std::u16string> AXContentParserSlack::skinToneShortcode(std::u16string_view description) const {
    struct Match {
        std::size_t offset;
        std::size_t length;
        const std::u16string* suffix;
        // Ranges are half-open, so two phrases that merely touch do not overlap.
        bool overlaps(const Match& other) const {
            return (offset <= other.offset && other.offset < offset + length) ||
                   (other.offset <= offset && offset < other.offset + other.length);
        }
    };
    std::vector<Match> kept;
    for (const auto& [phrase, suffix] : skinToneShortcodes_) {
        // Only the first place of each phrase is looked at, so a tone named twice counts once.
        const std::size_t at = description.find(phrase);
        if (at == std::u16string_view::npos) continue;
        // The suffix is kept as a pointer into the member table, which stays valid because the
        // loop binds its entries by reference.
        const Match match{at, phrase.size(), &suffix};
        const auto overlapping =
            std::find_if(kept.begin(), kept.end(), [&](const Match& other) { return other.overlaps(match); });
        if (overlapping == kept.end()) {
            kept.push_back(match);
        } else if (overlapping->length < match.length) {
            // The longer phrase wins ("medium-light skin" over "light skin").
            const Match shorter = *overlapping;
            // The copy above is needed because erasing moves the elements that the iterator points
            // into. In "medium-light skin", "light skin" is kept first (offset 7, length 10), then
            // gives way to the whole phrase (offset 0, length 17).
            std::erase_if(kept, [&](const Match& other) {
                return other.offset == shorter.offset && other.length == shorter.length;
            });
            kept.push_back(match);
        }
    }
    if (kept.empty()) return std::nullopt;
    // Matches were found in table order; the combined suffix must name the tones in the order of
    // the description.
    std::sort(kept.begin(), kept.end(), [](const Match& a, const Match& b) { return a.offset < b.offset; });
    if (kept.size() == 1) return *kept.front().suffix;
    const std::u16string& first = *kept.front().suffix;
    // Keeps the subtraction below from wrapping around.
    if (first.size() <= 3) return std::nullopt;
    // The stem comes from the first tone, then every tone adds its digit: ":skin-tone-2:" and
    // ":skin-tone-4:" give ":skin-tone", then "-2", "-4" and ":", so ":skin-tone-2-4:".
    std::u16string combined = first.substr(0, first.size() - 3);
    for (const Match& match : kept) {
        combined += u"-";
        for (const char16_t unit : *match.suffix) {
            if (unit >= u'0' && unit <= u'9') combined += unit;
        }
    }
    return combined + u":";
}

}  // namespace ContentParser
