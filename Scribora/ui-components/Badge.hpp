#pragma once

// A small rounded text pill ("BETA", "Premium", ...) in three sizes. Badge
// texts are shown as they are, not looked up in the string table.

#include "platform/ui/View.hpp"

#include <string>

namespace Scribora {

class BadgeType {
public:
    enum class Kind { custom, beta, internalBeta, basic, premium };

    static BadgeType custom(std::string label) { return BadgeType(Kind::custom, std::move(label)); }
    static BadgeType beta() { return BadgeType(Kind::beta); }
    static BadgeType internalBeta() { return BadgeType(Kind::internalBeta); }
    static BadgeType basic() { return BadgeType(Kind::basic); }
    static BadgeType premium() { return BadgeType(Kind::premium); }

    Kind kind() const { return kind_; }
    // The text the badge shows.
    std::string text() const;
    bool operator==(const BadgeType&) const = default;

private:
    explicit BadgeType(Kind kind, std::string label = {}) : kind_(kind), label_(std::move(label)) {}
    Kind kind_;
    std::string label_;  // of a custom badge
};

enum class BadgeSize { mini, small, regular };

struct Badge {
    BadgeSize size = BadgeSize::regular;
    BadgeType type = BadgeType::beta();
    bool inverse = false;

    const platform::ui::Font& font() const;
    platform::ui::EdgeInsets padding() const;
    platform::ui::Color fillColor() const;
    platform::ui::Color textColor() const;
    static constexpr double kCornerRadius = 4;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
