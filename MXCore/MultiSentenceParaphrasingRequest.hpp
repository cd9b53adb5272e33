#pragma once

#include "MXCore/MultiSentenceParaphrasingMode.hpp"

#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/JSValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace MXCore {

// What one multi-sentence paraphrasing call asks the engine for.
struct MultiSentenceParaphrasingRequest {
    std::vector<std::u16string> texts;
    MultiSentenceParaphrasingMode mode = MultiSentenceParaphrasingMode::standard;
    std::int32_t variantsCount = 1;
    std::optional<std::u16string> customCommandInput;

    // {"command", "customCommandInput" ("" when absent), "variantsCount",
    //  "texts": [{"pre": "", "text": <text>, "post": ""}, ...]}
    JavascriptRuntime::JSValue scriptValue(JavascriptRuntime::JSContext& context) const;
};

}  // namespace MXCore
