#pragma once

#include "MXCore/AdapterConfig.hpp"
#include "MXCore/CheckLevel.hpp"
#include "MXCore/EngineResults.hpp"
#include "MXCore/LanguageInfo.hpp"
#include "MXCore/MXCoreEnvironment.hpp"
#include "MXCore/MultiSentenceParaphrasingMode.hpp"
#include "MXCore/ParaphrasingLanguage.hpp"
#include "MXCore/ParaphrasingResults.hpp"
#include "MXCore/ReusedMatchDecoder.hpp"
#include "MXCore/TextFieldConfig.hpp"
#include "MXCore/TextFieldError.hpp"
#include "MXCore/WriteAheadResponse.hpp"

#include "JavascriptRuntime/JSValue.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Regex.hpp"
#include "platform/runtime/Task.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MXCore {

// The host side of one engine text field. The engine's object lives in the
// environment's context under the global "textField_" + instance identifier
// and is looked up afresh by every operation. Every operation runs on
// JSActor; failures are TextFieldError.
class TextField final : public std::enable_shared_from_this<TextField> {
public:
    using LanguageInfo = MXCore::LanguageInfo;

    // On JSActor. Sets the adapter configuration (when given) and creates the
    // engine's object. Gives nullptr, without an error, when no adapter
    // configuration is given and the engine has no `TextField` constructor.
    static std::shared_ptr<TextField> create(const TextFieldConfig& config,
                                             const std::optional<AdapterConfig>& adapterConfig,
                                             std::shared_ptr<MXCoreEnvironment> environment);

    const std::string& id() const { return id_; }
    const std::string& instanceKey() const { return instanceKey_; }
    const std::shared_ptr<MXCoreEnvironment>& environment() const { return environment_; }

    // The engine's object, looked up now (undefined when nothing is stored).
    JavascriptRuntime::JSValue jsObject() const;
    // The engine object's own `config`, when it reads as a text-field configuration.
    std::optional<TextFieldConfig> config() const;

    // Commands: forwarded to the engine's object; they report no failure.
    void destroy();
    void setPreferredLanguages(const std::vector<std::string>& languages);
    void setForcePreferredLanguages(bool force);
    void setForceLangCheck(bool force);
    void setLanguage(const std::string& code, const std::string& variant);
    void setText(const std::u16string& text);
    void setCheckLevel(CheckLevel level);
    void resetErrors();
    void ignoreWord(const std::string& word);
    void ignoreRule(const std::map<std::string, std::string>& rule);
    void addToDictionary(const std::string& word);

    bool isLanguageForced();
    LanguageInfo getLanguage();
    AllErrorsInterface getErrors();
    std::vector<TextOffset> getSentenceRanges();
    std::vector<Paragraph> getChangedParagraphs(const std::u16string& oldText, const std::u16string& newText);

    // Hops onto JSActor and awaits the engine; not ended by cancelling the awaiting task.
    platform::runtime::Task<AllErrorsInterface> check();
    platform::runtime::Task<ParaphrasingProposalResult> getRephrasings(std::u16string sentence, bool inhouseOnly);
    platform::runtime::Task<std::optional<ParaphrasingProposalObject>> getSplitSentenceSuggestion(
        std::u16string sentence, bool inhouseOnly);

    // AI commands through the engine's `grammarCheckerCore.getAICommandSuggestions`.
    platform::runtime::Task<MultiSentenceParaphraserResponse> getRephrasing(
        std::vector<std::u16string> texts, ParaphrasingLanguage language, MultiSentenceParaphrasingMode mode,
        int variantCounts, std::optional<std::u16string> customCommandInput);
    platform::runtime::Task<MultiSentenceParaphraserResponse> getRephrasing(
        std::u16string text, ParaphrasingLanguage language, MultiSentenceParaphrasingMode mode, int variantCounts,
        std::optional<std::u16string> customCommandInput);
    platform::runtime::Task<WriteAheadResponse> getWriteAhead(std::u16string text, ParaphrasingLanguage language,
                                                              int attemptCount, std::u16string customCommandInput);

    // Removes the JSON escapes of surrogate code units ("\ud83d").
    std::u16string removeUnicodeSurrogates(std::u16string_view text);
    // The same on a JSON document's bytes; bytes that are not UTF-8 come back unchanged.
    std::string removeUnicodeSurrogates(const std::string& document);

private:
    TextField(std::string id, std::shared_ptr<MXCoreEnvironment> environment);

    JavascriptRuntime::JSContext& context() const { return environment_->context(); }
    JavascriptRuntime::JSValue invoke(const char* method, const std::vector<JavascriptRuntime::JSValue>& arguments);
    // Reads a result value as a document of T (steps of every query).
    template <typename T>
    T decodeResult(const char* signature, const JavascriptRuntime::JSValue& value, bool clean);
    template <typename T>
    T decodeDocument(const char* signature, const std::string& document);
    // A check's or get-errors' result, its unchanged matches not decoded again.
    AllErrorsInterface decodeErrors(const char* signature, const JavascriptRuntime::JSValue& value);
    std::string encodeResult(const char* signature, const JavascriptRuntime::JSValue& value);
    // The same, cleaned of surrogate escapes, which the bridge alone refuses.
    std::string encodeCleanedResult(const char* signature, const JavascriptRuntime::JSValue& value);
    // The bodies of the tasks above, started on JSActor by them with the field
    // held: a member coroutine starts on a later pass, when its caller may
    // already have let go of the field.
    platform::runtime::Task<AllErrorsInterface> runCheck();
    platform::runtime::Task<ParaphrasingProposalResult> runGetRephrasings(std::u16string sentence, bool inhouseOnly);
    platform::runtime::Task<std::optional<ParaphrasingProposalObject>> runGetSplitSentenceSuggestion(
        std::u16string sentence, bool inhouseOnly);
    platform::runtime::Task<MultiSentenceParaphraserResponse> runGetRephrasing(
        std::vector<std::u16string> texts, ParaphrasingLanguage language, MultiSentenceParaphrasingMode mode,
        int variantCounts, std::optional<std::u16string> customCommandInput);
    platform::runtime::Task<WriteAheadResponse> runGetWriteAhead(std::u16string text, ParaphrasingLanguage language,
                                                                 int attemptCount, std::u16string customCommandInput);
    platform::runtime::Task<JavascriptRuntime::JSValue> invokeAsync(std::string method,
                                                                    std::vector<JavascriptRuntime::JSValue> arguments);
    platform::runtime::Task<JavascriptRuntime::JSValue> aiCommand(const char* signature,
                                                                  JavascriptRuntime::JSValue request,
                                                                  ParaphrasingLanguage language);
    // The options document of an AI command: {"headers": {"sr-dialect": <case name>}}.
    JavascriptRuntime::JSValue aiCommandOptions(ParaphrasingLanguage language);

    platform::foundation::Logger log_{"JSRuntime", "TextField"};
    std::shared_ptr<MXCoreEnvironment> environment_;
    const JSONEncoder& encoder_;
    const JSONDecoder& decoder_;
    std::string instanceKey_;
    std::string id_;
    std::optional<platform::foundation::Regex> unicodeSurrogateRegex_;
    ReusedMatchDecoder matchDecoder_;
};

}  // namespace MXCore
