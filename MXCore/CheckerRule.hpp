#pragma once

#include "MXCore/FreshIdentifier.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Uuid.hpp"

#include <optional>
#include <string>
#include <vector>

namespace MXCore {

// The category of a checker rule.
struct Category {
    std::string id;
    std::string name;

    static Category fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    friend bool operator==(const Category&, const Category&) = default;
};

// A reference link of a rule: {"value": "..."}.
struct RuleURL {
    std::string value;

    static RuleURL fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    friend bool operator==(const RuleURL&, const RuleURL&) = default;
};

// One part of the diff between a matched text and its correction. A part with
// neither flag set is text the correction keeps.
struct TextDiff {
    // Identity in lists; not coded: every decoded part gets a fresh one.
    platform::foundation::Uuid id = freshIdentifier();
    std::optional<bool> added;
    std::optional<bool> removed;
    std::optional<long long> count;
    std::optional<std::string> value;

    static TextDiff fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    std::string debugText(int indent) const;
    friend bool operator==(const TextDiff&, const TextDiff&) = default;
};

// The rule that produced a match.
struct CheckerRule {
    std::string id;
    std::optional<double> importanceScore;
    std::optional<bool> showInline;
    std::string description;
    // "RECOMMENDATION" and "PHRASAL_RECOMMENDATION" mark recommendations.
    std::string issueType;
    std::optional<std::vector<RuleURL>> urls;
    std::optional<MXCore::Category> category;
    std::optional<std::vector<TextDiff>> textDiffs;
    std::optional<bool> isPremium;
    std::optional<std::vector<std::string>> tags;

    static CheckerRule fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    std::string debugText(int indent) const;
    friend bool operator==(const CheckerRule&, const CheckerRule&) = default;
};

}  // namespace MXCore
