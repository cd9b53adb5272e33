#pragma once

// Decodes a text field's check results, reusing the matches it decoded for the
// previous result: after an edit almost every match comes back as the same
// text, and decoding a long text's thousand matches anew on every pause in
// typing would cost more than re-checking the edit.

#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/EngineResults.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace MXCore {

class ReusedMatchDecoder {
public:
    // The four lists of a compact results document (the engine's own JSON text),
    // or nullopt when the document is not of that shape or a match does not
    // decode: the caller then decodes it as a whole, which reports the fault.
    std::optional<AllErrorsInterface> decode(std::string_view document, const JSONDecoder& decoder);

    void clear() {
        previous_.clear();
        previousDocument_.reset();
    }

private:
    // The matches of the last result, by their JSON text in its document.
    std::unordered_map<std::string_view, TextError> previous_;
    std::unique_ptr<const std::string> previousDocument_;
};

}  // namespace MXCore
