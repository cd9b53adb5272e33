/*
 * Runs a prompt on the system language model in three stages: the constructor fixes the standing
 * instructions, `run` copies the current settings and builds the request, and the `askModel`
 * coroutine checks, asks and translates failures. The coroutine never touches the tool, so
 * changing the tool's settings affects later runs only.
 */
#include "backend/toolbox/AppleFoundationAITool.hpp"

#include "backend/toolbox/ToolBoxError.hpp"

namespace SRToolBox {

namespace runtime = platform::runtime;
namespace services = platform::services;

const std::string AppleFoundationAITool::promptStructureInstruction =
    "\nFollow the instructions provided within the triple backticks following the [Prompt:] tag. Apply these "
    "instructions to the content provided after the [Text:] tag.\n";

// The structure instruction is appended here only; a prompt set later through `setSystemPrompt`
// replaces the whole string, instruction included.
AppleFoundationAITool::AppleFoundationAITool(std::optional<double> temperature, std::string systemPrompt,
                                             std::vector<services::LanguageModelTool> tools)
    : model_(services::SystemLanguageModel::defaultModel()),
      systemPrompt_(std::move(systemPrompt) + promptStructureInstruction),
      temperature_(temperature),
      tools_(std::move(tools)) {}

std::optional<std::vector<std::string>> AppleFoundationAITool::supportedLanguageCodes() const {
    // Languages without a code are skipped. The result is an empty list, not nullopt, when none
    // remain, because nullopt would mean no restriction.
    std::vector<std::string> codes;
    for (const auto& language : model_.supportedLanguages()) {
        if (language.languageCode) codes.push_back(*language.languageCode);
    }
    return codes;
}

std::string AppleFoundationAITool::requestText(const std::string& prompt, const std::string& text) {
    return "[Prompt:]\n```" + prompt + "```\n\n[Text:]\n" + text;
}

namespace {

// The session with everything it needs taken by value: the task runs on a
// later pass, when the tool may be gone.
runtime::Task<std::string> askModel(services::SystemLanguageModel model, std::vector<services::LanguageModelTool> tools,
                                    std::vector<std::string> instructions, std::string prompt, std::string request,
                                    services::GenerationOptions options) {
    // The bare prompt is checked because the request is never empty: its tags are there even for
    // an empty prompt.
    if (prompt.empty()) throw ToolBoxError::llmFailure("[Foundation Model] Prompt can not be empty.");
    const auto availability = model.availability();
    if (!availability.isAvailable()) {
        throw ToolBoxError::llmFailure("Foundation Model is not available for the system:\n" +
                                       availability.description());
    }

    services::LanguageModelSession session(model, tools, std::move(instructions));
    auto responding = session.respond(std::move(request), options);
    std::optional<std::string> failure;
    try {
        auto response = co_await responding;
        co_return std::move(response.content);
    } catch (const std::exception& error) {
        // The text is copied because `what()` points into the exception, which ends with the
        // handler.
        failure = error.what();
    }
    throw ToolBoxError::llmFailure("[Foundation Model] ERROR: " + *failure);
}

}  // namespace

runtime::Task<std::string> AppleFoundationAITool::run(std::string prompt, std::string text, std::string language) {
    // Built first, since the next statement moves `prompt` and `text` is no longer needed.
    std::string request = requestText(prompt, text);
    return askModel(model_, tools_, {systemPrompt_, "You MUST respond in " + language + "."}, std::move(prompt),
                    std::move(request), services::GenerationOptions{temperature_, std::nullopt});
}

}  // namespace SRToolBox
