#include "ContentParser/TextPartType.hpp"

namespace ContentParser {

std::string_view rawValue(TextPartType type) {
    switch (type) {
    case TextPartType::inline_: return "inline";
    case TextPartType::inlineBlock: return "inlineBlock";
    case TextPartType::placeholder: return "placeholder";
    case TextPartType::block: return "block";
    }
    return "inline";
}

std::optional<TextPartType> textPartType(std::string_view value) {
    for (const TextPartType type :
         {TextPartType::inline_, TextPartType::inlineBlock, TextPartType::placeholder, TextPartType::block}) {
        if (rawValue(type) == value) return type;
    }
    return std::nullopt;
}

const std::u16string& TextPartSeparators::separator(TextPartType type) const {
    switch (type) {
    case TextPartType::inline_: return inline_;
    case TextPartType::inlineBlock: return inlineBlock;
    case TextPartType::placeholder: return placeholder;
    case TextPartType::block: return block;
    }
    return inline_;
}

std::string rangeDescription(NSRange range) {
    return "{" + std::to_string(range.location) + ", " + std::to_string(range.length) + "}";
}

}  // namespace ContentParser
