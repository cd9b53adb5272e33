#include "MXCore/CheckerRule.hpp"

#include "MXCore/DebugText.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

Category Category::fromJson(const json::Json& j) {
    return Category{json::required<std::string>(j, "id"), json::required<std::string>(j, "name")};
}

json::Json Category::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "id", id);
    json::set(j, "name", name);
    return j;
}

RuleURL RuleURL::fromJson(const json::Json& j) { return RuleURL{json::required<std::string>(j, "value")}; }

json::Json RuleURL::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "value", value);
    return j;
}

TextDiff TextDiff::fromJson(const json::Json& j) {
    TextDiff diff;
    diff.added = json::optional<bool>(j, "added");
    diff.removed = json::optional<bool>(j, "removed");
    diff.count = json::optional<long long>(j, "count");
    diff.value = json::optional<std::string>(j, "value");
    return diff;
}

json::Json TextDiff::toJson() const {
    json::Json j = json::Json::object();
    json::setIfPresent(j, "added", added);
    json::setIfPresent(j, "removed", removed);
    json::setIfPresent(j, "count", count);
    json::setIfPresent(j, "value", value);
    return j;
}

std::string TextDiff::debugText(int indent) const {
    return debug::line(indent, "added", added) + debug::line(indent, "removed", removed) +
           debug::line(indent, "count", count) + debug::line(indent, "value", value);
}

CheckerRule CheckerRule::fromJson(const json::Json& j) {
    CheckerRule rule;
    rule.id = json::required<std::string>(j, "id");
    rule.importanceScore = json::optional<double>(j, "importanceScore");
    rule.showInline = json::optional<bool>(j, "showInline");
    rule.description = json::required<std::string>(j, "description");
    rule.issueType = json::required<std::string>(j, "issueType");
    rule.urls = json::optional<std::vector<RuleURL>>(j, "urls");
    rule.category = json::optional<MXCore::Category>(j, "category");
    rule.textDiffs = json::optional<std::vector<TextDiff>>(j, "textDiffs");
    rule.isPremium = json::optional<bool>(j, "isPremium");
    rule.tags = json::optional<std::vector<std::string>>(j, "tags");
    return rule;
}

json::Json CheckerRule::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "id", id);
    json::setIfPresent(j, "importanceScore", importanceScore);
    json::setIfPresent(j, "showInline", showInline);
    json::set(j, "description", description);
    json::set(j, "issueType", issueType);
    json::setIfPresent(j, "urls", urls);
    json::setIfPresent(j, "category", category);
    json::setIfPresent(j, "textDiffs", textDiffs);
    json::setIfPresent(j, "isPremium", isPremium);
    json::setIfPresent(j, "tags", tags);
    return j;
}

std::string CheckerRule::debugText(int indent) const {
    std::string text = debug::line(indent, "ID", id) + debug::line(indent, "description", description) +
                       debug::line(indent, "issueType", issueType) + debug::line(indent, "isPremium", isPremium);
    const auto name = category ? std::optional<std::string>(category->name) : std::nullopt;
    const auto categoryID = category ? std::optional<std::string>(category->id) : std::nullopt;
    text += debug::pad(indent) + "category: " + debug::text(name) + " id: " + debug::text(categoryID) + "\n";
    if (!textDiffs) return text + debug::line(indent, "textDiffs", std::optional<std::string>());
    text += debug::label(indent, "textDiffs");
    for (const auto& diff : *textDiffs) text += diff.debugText(indent + 1);
    return text;
}

}  // namespace MXCore
