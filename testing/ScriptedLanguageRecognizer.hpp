#pragma once

#include "platform/services/LanguageRecognizer.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

// The script of the language recognisers a test installs: every recogniser
// made while it is installed answers the set hypotheses (at most the number
// asked for, in the order set) and notes each text given to it. Install it
// with ScopedLanguageRecognizer.
class ScriptedLanguageRecognizer {
public:
    // None set: no hypothesis.
    void answer(std::vector<platform::services::LanguageHypothesis> hypotheses);

    std::vector<std::u16string> processedTexts() const;
    // How many recognisers were asked for hypotheses.
    int queries() const;

    // A recogniser that answers from `script` (and keeps it alive).
    static std::unique_ptr<platform::services::LanguageRecognizer> makeRecognizer(
        std::shared_ptr<ScriptedLanguageRecognizer> script);

private:
    class Recognizer;

    mutable std::mutex mutex_;
    std::vector<platform::services::LanguageHypothesis> hypotheses_;
    std::vector<std::u16string> processedTexts_;
    int queries_ = 0;
};

// Puts a fresh ScriptedLanguageRecognizer behind LanguageRecognizer::make()
// for its lifetime.
class ScopedLanguageRecognizer {
public:
    ScopedLanguageRecognizer();
    ~ScopedLanguageRecognizer();
    ScopedLanguageRecognizer(const ScopedLanguageRecognizer&) = delete;
    ScopedLanguageRecognizer& operator=(const ScopedLanguageRecognizer&) = delete;

    ScriptedLanguageRecognizer& operator*() const { return *script_; }
    ScriptedLanguageRecognizer* operator->() const { return script_.get(); }

private:
    std::shared_ptr<ScriptedLanguageRecognizer> script_;
    platform::services::LanguageRecognizer::Factory previous_;
};

}  // namespace test_support
