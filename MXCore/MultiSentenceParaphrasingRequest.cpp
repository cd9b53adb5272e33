/*
 * Builds the script object for one paraphrasing request in the given context, first an entry for
 * each text in order, then the request around them.
 */
#include "MXCore/MultiSentenceParaphrasingRequest.hpp"

namespace MXCore {

using JavascriptRuntime::JSValue;

JSValue MultiSentenceParaphrasingRequest::scriptValue(JavascriptRuntime::JSContext& context) const {
    std::vector<JSValue> entries;
    // Sized up front so that adding entries does not move script values around.
    entries.reserve(texts.size());
    for (const auto& text : texts) {
        JSValue entry = context.makeObject();
        entry.setProperty("pre", context.makeString(std::u16string()));
        entry.setProperty("text", context.makeString(text));
        entry.setProperty("post", context.makeString(std::u16string()));
        entries.push_back(std::move(entry));
    }
    JSValue request = context.makeObject();
    request.setProperty("command", context.makeString(rawValue(mode)));
    // The member is set in either case, so an absent input and an empty one look alike to the
    // script.
    request.setProperty("customCommandInput", context.makeString(customCommandInput.value_or(std::u16string())));
    request.setProperty("variantsCount", context.makeNumber(variantsCount));
    request.setProperty("texts", context.makeArray(entries));
    return request;
}

}  // namespace MXCore
