/*
 * Sends a prompt to a backend model as a single string and returns the answer's data. `run` joins
 * the system prompt, language rule, instruction and text, turns the model into its wire name and
 * hands these values to the `requestAnswer` coroutine, which does not refer to the tool. The same
 * name table serves both directions of the model name conversion.
 */
#include "backend/toolbox/TamselAITool.hpp"

#include "backend/networking/HTTPNetworking.hpp"
#include "backend/services/TamselGenericAIToolEndpoint.hpp"
#include "backend/toolbox/ToolBoxError.hpp"

namespace SRToolBox {

namespace runtime = platform::runtime;
using SRNetworking::NetworkingError;
using SRServices::TamselGenericAIToolEndpoint;

namespace {

// The size must equal the number of rows. A larger one would add rows holding the first enumerator
// and an empty name, and an empty text would then match a model. The views refer to string
// literals, so they stay valid for the whole program.
constexpr std::array<std::pair<TamselAITool::ModelName, std::string_view>, 16> kModelNames{{
    {TamselAITool::ModelName::gemini_2_5_flash_lite, "gemini-2.5-flash-lite"},
    {TamselAITool::ModelName::gemini_2_5_flash, "gemini-2.5-flash"},
    {TamselAITool::ModelName::gemini_2_5_pro, "gemini-2.5-pro"},
    {TamselAITool::ModelName::gpt_5_nano, "gpt-5-nano"},
    {TamselAITool::ModelName::gpt_5_mini, "gpt-5-mini"},
    {TamselAITool::ModelName::gpt_5, "gpt-5"},
    {TamselAITool::ModelName::gpt_4_1, "gpt-4.1"},
    {TamselAITool::ModelName::gpt_4_1_mini, "gpt-4.1-mini"},
    {TamselAITool::ModelName::gpt_4_1_nano, "gpt-4.1-nano"},
    {TamselAITool::ModelName::gpt_3_5_turbo, "gpt-3.5-turbo"},
    {TamselAITool::ModelName::gpt_4o, "gpt-4o"},
    {TamselAITool::ModelName::o4_mini, "o4-mini"},
    {TamselAITool::ModelName::us_amazon_nova_pro_v1, "us.amazon.nova.pro-v1:0"},
    {TamselAITool::ModelName::us_amazon_nova_premier_v1, "us.amazon.nova.premier-v1:0"},
    {TamselAITool::ModelName::us_amazon_nova_micro_v1, "us.amazon.nova.micro-v1:0"},
    {TamselAITool::ModelName::us_amazon_nova_lite_v1, "us.amazon.nova.lite-v1:0"},
}};

// The request with everything it needs taken by value: the task runs on a
// later pass, when the tool may be gone.
runtime::Task<std::string> requestAnswer(std::string prompt, std::string fullPrompt, std::string modelName,
                                         float temperature) {
    // Tests the bare prompt, as the full one always contains the language rule. Throwing here
    // means nothing is sent.
    if (prompt.empty()) throw ToolBoxError::llmFailure("[Tamsel Model] Prompt can not be empty");

    TamselGenericAIToolEndpoint::RequestParameters parameters{std::move(fullPrompt), {std::move(modelName), temperature},
                                                              std::nullopt};
    auto sending = SRNetworking::HTTPNetworking::tamselClient().send(
        TamselGenericAIToolEndpoint(std::move(parameters), SRBase::PlatformType::desktop));
    auto [answer, headers] = co_await sending;
    // Only absent data is an error; an empty string counts as an answer and is returned.
    if (!answer.data) throw NetworkingError(NetworkingError::Category::emptyResponse);
    co_return std::move(*answer.data);
}

}  // namespace

TamselAITool::TamselAITool(ModelName modelName, double temperature, std::string systemPrompt)
    : systemPrompt_(std::move(systemPrompt)), temperature_(temperature), modelName_(modelName) {}

std::string_view TamselAITool::rawValue(ModelName model) {
    for (const auto& [name, raw] : kModelNames) {
        if (name == model) return raw;
    }
    // Reached only for a value that has no row in the table.
    return {};
}

std::optional<TamselAITool::ModelName> TamselAITool::modelNameFromRawValue(std::string_view text) {
    for (const auto& [name, raw] : kModelNames) {
        if (raw == text) return name;
    }
    return std::nullopt;
}

// With "S", "P", "T" and "German" this gives "S\nYou MUST respond in German.\n\nP\n\nT".
std::string TamselAITool::fullPrompt(const std::string& systemPrompt, const std::string& prompt,
                                     const std::string& text, const std::string& language) {
    return systemPrompt + "\nYou MUST respond in " + language + ".\n\n" + prompt + "\n\n" + text;
}

runtime::Task<std::string> TamselAITool::run(std::string prompt, std::string text, std::string language) {
    // Must come before `prompt` is moved below; the bare prompt travels along only for the empty
    // check.
    std::string whole = fullPrompt(systemPrompt_, prompt, text, language);
    // Without a temperature the request carries 1.0 explicitly.
    return requestAnswer(std::move(prompt), std::move(whole), std::string(rawValue(modelName_)),
                         static_cast<float>(temperature_.value_or(1.0)));
}

}  // namespace SRToolBox
