/*
 * Lets a test decide what language recognisers answer. ScopedLanguageRecognizer installs a factory
 * whose recognisers all share one script object: they read its hypotheses and write the texts and
 * query count back to it, under its mutex. The previous factory is reinstalled when the scope
 * ends.
 */
#include "testing/ScriptedLanguageRecognizer.hpp"

#include <algorithm>

namespace test_support {

namespace services = platform::services;

class ScriptedLanguageRecognizer::Recognizer final : public services::LanguageRecognizer {
public:
    explicit Recognizer(std::shared_ptr<ScriptedLanguageRecognizer> script) : script_(std::move(script)) {}

    void processString(std::u16string_view text) override {
        std::lock_guard lock(script_->mutex_);
        script_->processedTexts_.emplace_back(text);
    }
    std::vector<services::LanguageHypothesis> languageHypotheses(std::size_t maximum) const override {
        std::lock_guard lock(script_->mutex_);
        // Counts calls, so one recogniser asked twice adds two. The const method can write here
        // because the script is reached through a pointer to a non-const object.
        ++script_->queries_;
        // Asking for 5 with 2 set yields both; asking for 1 yields the first.
        const auto count = std::min(maximum, script_->hypotheses_.size());
        return {script_->hypotheses_.begin(), script_->hypotheses_.begin() + static_cast<std::ptrdiff_t>(count)};
    }
    // Leaves the script alone, so texts noted before a reset stay in processedTexts().
    void reset() override {}

private:
    std::shared_ptr<ScriptedLanguageRecognizer> script_;
};

void ScriptedLanguageRecognizer::answer(std::vector<services::LanguageHypothesis> hypotheses) {
    std::lock_guard lock(mutex_);
    hypotheses_ = std::move(hypotheses);
}

std::vector<std::u16string> ScriptedLanguageRecognizer::processedTexts() const {
    std::lock_guard lock(mutex_);
    return processedTexts_;
}

int ScriptedLanguageRecognizer::queries() const {
    std::lock_guard lock(mutex_);
    return queries_;
}

std::unique_ptr<services::LanguageRecognizer> ScriptedLanguageRecognizer::makeRecognizer(
    std::shared_ptr<ScriptedLanguageRecognizer> script) {
    return std::make_unique<Recognizer>(std::move(script));
}

// The factory captures its own shared pointer, so the script lives as long as the factory or a
// recogniser made by it.
ScopedLanguageRecognizer::ScopedLanguageRecognizer()
    : script_(std::make_shared<ScriptedLanguageRecognizer>()),
      previous_(services::LanguageRecognizer::install([script = script_] { return ScriptedLanguageRecognizer::makeRecognizer(script); })) {}

ScopedLanguageRecognizer::~ScopedLanguageRecognizer() { services::LanguageRecognizer::install(std::move(previous_)); }

}  // namespace test_support
