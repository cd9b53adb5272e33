/*
 * Answers language-model requests from a queue that a test fills, and records each request.
 * Test-side setters and model-side calls share one mutex, so they may come from different threads.
 * ScopedLanguageModel installs such a model and reinstalls the previous provider when it ends.
 */
#include "testing/ScriptedLanguageModel.hpp"

namespace test_support {

namespace services = platform::services;

void ScriptedLanguageModel::setAvailability(services::SystemLanguageModelAvailability availability) {
    std::lock_guard lock(mutex_);
    availability_ = availability;
}

void ScriptedLanguageModel::setSupportedLanguages(std::vector<services::ModelLanguage> languages) {
    std::lock_guard lock(mutex_);
    languages_ = std::move(languages);
}

// Replaces whatever is left of an earlier script; nothing is appended.
void ScriptedLanguageModel::answer(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    answers_.assign(answers.begin(), answers.end());
}

std::vector<services::LanguageModelRequest> ScriptedLanguageModel::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

services::SystemLanguageModelAvailability ScriptedLanguageModel::availability() const {
    std::lock_guard lock(mutex_);
    return availability_;
}

std::vector<services::ModelLanguage> ScriptedLanguageModel::supportedLanguages() const {
    std::lock_guard lock(mutex_);
    return languages_;
}

platform::runtime::Task<std::string> ScriptedLanguageModel::respond(services::LanguageModelRequest request) {
    Answer answer = std::string();
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
        if (!answers_.empty()) {
            answer = answers_.front();
            // The last answer is never popped: with "a" and "b" scripted, the first request gets
            // "a", the second and later ones "b".
            if (answers_.size() > 1) answers_.pop_front();
        }
    }
    // Thrown inside the coroutine, after the lock is released, so the failure goes to the task's
    // promise.
    if (auto* failure = std::get_if<Failure>(&answer)) throw services::LanguageModelError(failure->message);
    co_return std::get<std::string>(answer);
}

ScopedLanguageModel::ScopedLanguageModel()
    : model_(std::make_shared<ScriptedLanguageModel>()), previous_(services::SystemLanguageModel::install(model_)) {}

ScopedLanguageModel::~ScopedLanguageModel() { services::SystemLanguageModel::install(previous_); }

}  // namespace test_support
