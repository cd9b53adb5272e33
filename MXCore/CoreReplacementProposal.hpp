#pragma once

#include "MXCore/FreshIdentifier.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Uuid.hpp"

#include <functional>
#include <optional>
#include <string>

namespace MXCore {

// One replacement the engine proposes for a match. Its identity is
// `identifier` alone: two proposals with the same value are different
// proposals, and a proposal stays itself when its value changes.
class CoreReplacementProposal {
public:
    explicit CoreReplacementProposal(std::optional<std::string> value = std::nullopt)
        : identifier_(freshIdentifier()), value(std::move(value)) {}

    const platform::foundation::Uuid& identifier() const { return identifier_; }

    static CoreReplacementProposal fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    std::string debugText(int indent) const;

    friend bool operator==(const CoreReplacementProposal& a, const CoreReplacementProposal& b) {
        return a.identifier_ == b.identifier_;
    }

private:
    platform::foundation::Uuid identifier_;

public:
    std::optional<std::string> value;
};

}  // namespace MXCore

template <>
struct std::hash<MXCore::CoreReplacementProposal> {
    std::size_t operator()(const MXCore::CoreReplacementProposal& proposal) const noexcept {
        return std::hash<platform::foundation::Uuid>()(proposal.identifier());
    }
};
