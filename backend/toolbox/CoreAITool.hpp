#pragma once

#include "platform/runtime/Task.hpp"

#include <optional>
#include <string>
#include <vector>

namespace SRToolBox {

// An AI writing tool: applies an instruction to a text and answers in a given
// language, on the backend or on the device. A run takes the tool's settings
// when it is asked for; the tool may be released while the run goes on.
class CoreAITool {
public:
    virtual ~CoreAITool() = default;

    // The standing instructions given to the model before every request.
    virtual const std::string& systemPrompt() const = 0;
    virtual void setSystemPrompt(std::string systemPrompt) = 0;
    // The sampling temperature; none: the model's default.
    virtual std::optional<double> temperature() const = 0;
    virtual void setTemperature(std::optional<double> temperature) = 0;
    // The language codes the tool can answer in; none: no restriction.
    virtual std::optional<std::vector<std::string>> supportedLanguageCodes() const = 0;
    virtual bool isAvailable() const = 0;

    // The model's answer to `prompt` applied to `text`, written in `language`
    // (an English language name such as "German"). Fails with ToolBoxError,
    // and a remote tool also with SRNetworking::NetworkingError.
    virtual platform::runtime::Task<std::string> run(std::string prompt, std::string text, std::string language) = 0;
    // The same under the name the selection tools use.
    platform::runtime::Task<std::string> generate(std::string prompt, std::string text, std::string language) {
        return run(std::move(prompt), std::move(text), std::move(language));
    }
};

}  // namespace SRToolBox
