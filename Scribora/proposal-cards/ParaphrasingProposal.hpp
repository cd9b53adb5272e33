#pragma once

// One paraphrase of a sentence. Two proposals are the same offer when they
// paraphrase the same text the same way in the same mode: the identifiers
// of the proposal and of its request take no part in equality or hash.

#include "Scribora/proposal-cards/ParaphrasingMode.hpp"
#include "platform/foundation/Uuid.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Scribora {

struct ParaphrasingProposal {
    // New for each proposal made.
    platform::foundation::Uuid id;
    ParaphrasingMode mode;
    // The paraphrase offered.
    std::string proposal;
    // The source text it replaces.
    std::string text;
    // The request that produced it, for analytics.
    std::optional<platform::foundation::Uuid> submissionId;

    friend bool operator==(const ParaphrasingProposal& a, const ParaphrasingProposal& b) {
        return a.mode.id == b.mode.id && a.proposal == b.proposal && a.text == b.text;
    }
};

}  // namespace Scribora

template <>
struct std::hash<Scribora::ParaphrasingProposal> {
    std::size_t operator()(const Scribora::ParaphrasingProposal& proposal) const noexcept;
};
