/*
 * Folds the mode identifier, the paraphrase and the source text into one hash, the same three
 * fields equality compares, so equal proposals hash alike.
 */
#include "Scribora/proposal-cards/ParaphrasingProposal.hpp"

namespace {

void combine(std::size_t& seed, const std::string& value) {
    seed ^= std::hash<std::string>()(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::size_t std::hash<Scribora::ParaphrasingProposal>::operator()(
    const Scribora::ParaphrasingProposal& proposal) const noexcept {
    std::size_t seed = 0;
    combine(seed, proposal.mode.id);
    combine(seed, proposal.proposal);
    combine(seed, proposal.text);
    return seed;
}
