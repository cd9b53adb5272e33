#pragma once

#include "backend/toolbox/CoreAITool.hpp"
#include "platform/services/SystemLanguageModel.hpp"

namespace SRToolBox {

// A tool that runs on the system's on-device language model, without any
// network traffic. Where the system has no usable model it reports itself
// unavailable and every run fails with the model's availability.
class AppleFoundationAITool final : public CoreAITool {
public:
    // Appended to the system prompt at creation.
    static const std::string promptStructureInstruction;

    AppleFoundationAITool(std::optional<double> temperature, std::string systemPrompt,
                          std::vector<platform::services::LanguageModelTool> tools);

    const std::string& systemPrompt() const override { return systemPrompt_; }
    void setSystemPrompt(std::string systemPrompt) override { systemPrompt_ = std::move(systemPrompt); }
    std::optional<double> temperature() const override { return temperature_; }
    void setTemperature(std::optional<double> temperature) override { temperature_ = temperature; }
    const std::vector<platform::services::LanguageModelTool>& tools() const { return tools_; }
    void setTools(std::vector<platform::services::LanguageModelTool> tools) { tools_ = std::move(tools); }

    // The model's languages that have a code, in the model's order.
    std::optional<std::vector<std::string>> supportedLanguageCodes() const override;
    bool isAvailable() const override { return model_.isAvailable(); }

    platform::runtime::Task<std::string> run(std::string prompt, std::string text, std::string language) override;

    // What the model is asked: the tool's instruction between triple
    // backticks after "[Prompt:]", then the text after "[Text:]".
    static std::string requestText(const std::string& prompt, const std::string& text);

private:
    const platform::services::SystemLanguageModel model_;
    std::string systemPrompt_;
    std::optional<double> temperature_;
    std::vector<platform::services::LanguageModelTool> tools_;
};

}  // namespace SRToolBox
