#pragma once

#include "backend/toolbox/CoreAITool.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace SRToolBox {

// A tool that runs on one of the backend's language models, through the web
// host's shared client. Always available, for every language.
class TamselAITool final : public CoreAITool {
public:
    enum class ModelName {
        gemini_2_5_flash_lite,
        gemini_2_5_flash,
        gemini_2_5_pro,
        gpt_5_nano,
        gpt_5_mini,
        gpt_5,
        gpt_4_1,
        gpt_4_1_mini,
        gpt_4_1_nano,
        gpt_3_5_turbo,
        gpt_4o,
        o4_mini,
        us_amazon_nova_pro_v1,
        us_amazon_nova_premier_v1,
        us_amazon_nova_micro_v1,
        us_amazon_nova_lite_v1,
    };

    TamselAITool(ModelName modelName, double temperature, std::string systemPrompt);

    const std::string& systemPrompt() const override { return systemPrompt_; }
    void setSystemPrompt(std::string systemPrompt) override { systemPrompt_ = std::move(systemPrompt); }
    std::optional<double> temperature() const override { return temperature_; }
    void setTemperature(std::optional<double> temperature) override { temperature_ = temperature; }
    std::optional<std::vector<std::string>> supportedLanguageCodes() const override { return std::nullopt; }
    bool isAvailable() const override { return true; }
    ModelName modelName() const { return modelName_; }

    platform::runtime::Task<std::string> run(std::string prompt, std::string text, std::string language) override;

    // "gpt-4.1", ...
    static std::string_view rawValue(ModelName model);
    // Exact, case-sensitive match of a raw value.
    static std::optional<ModelName> modelNameFromRawValue(std::string_view rawValue);

    // What is sent as "prompt": the system prompt, the language rule, the
    // tool's instruction and the text.
    static std::string fullPrompt(const std::string& systemPrompt, const std::string& prompt, const std::string& text,
                                  const std::string& language);

private:
    std::string systemPrompt_;
    std::optional<double> temperature_;
    ModelName modelName_;
};

}  // namespace SRToolBox

template <>
struct std::hash<SRToolBox::TamselAITool::ModelName> {
    std::size_t operator()(SRToolBox::TamselAITool::ModelName model) const noexcept {
        return std::hash<std::string_view>()(SRToolBox::TamselAITool::rawValue(model));
    }
};
