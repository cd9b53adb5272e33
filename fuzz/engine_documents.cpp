// Documents the checking engine hands back (its scripts are an outside
// component): each decodes into the record the adapter reads or is refused
// with a decoding error; a decoded match never has a negative start or length;
// the decoder that reuses an earlier result's matches gives what a whole decode
// gives, or leaves the document to it.

#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/EngineResults.hpp"
#include "MXCore/LanguageInfo.hpp"
#include "MXCore/ParaphrasingResults.hpp"
#include "MXCore/ReusedMatchDecoder.hpp"
#include "MXCore/TextError.hpp"
#include "MXCore/TextFieldConfig.hpp"
#include "MXCore/TextSuggestion.hpp"
#include "MXCore/WriteAheadResponse.hpp"
#include "fuzz/FuzzInput.hpp"

#include <vector>

namespace {

namespace json = platform::foundation::json;

template <class Record>
std::optional<Record> decodeAs(std::string_view document) {
    try {
        return MXCore::JSONDecoder().decode<Record>(document);
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

void checkMatch(const MXCore::TextError& match) {
    if (match.start < 0 || match.length < 0) fuzzing::violated("a decoded match has no negative start or length");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    if (const auto matches = decodeAs<std::vector<MXCore::TextError>>(document)) {
        for (const auto& match : *matches) checkMatch(match);
    }
    if (const auto match = decodeAs<MXCore::TextError>(document)) checkMatch(*match);
    const auto whole = decodeAs<MXCore::AllErrorsInterface>(document);
    MXCore::ReusedMatchDecoder reusing;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reuses every match of the first
        const auto reused = reusing.decode(document, MXCore::JSONDecoder());
        if (reused && (!whole || !(*reused == *whole))) fuzzing::violated("a reused decode gives what a whole decode gives");
    }
    (void)decodeAs<std::vector<MXCore::Paragraph>>(document);
    (void)decodeAs<MXCore::LanguageInfo>(document);
    (void)decodeAs<MXCore::MultiSentenceParaphraserResponse>(document);
    (void)decodeAs<MXCore::WriteAheadResponse>(document);
    (void)decodeAs<MXCore::TextSuggestion>(document);
    (void)decodeAs<MXCore::TextFieldConfig>(document);
    return 0;
}
