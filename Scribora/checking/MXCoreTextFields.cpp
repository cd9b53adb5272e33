/*
 * Hands out one engine text field per instance identifier, creating it on demand on the engine's
 * executor and keeping it in a capped collection. A new field passes through a map of pending
 * insertions, so lookups find it before the collection has it. Each holder counts itself by
 * identifier in a shared table, which its destructor consults before destroying the engine object.
 * The editing calls look up an existing field and log an error, creating nothing, when there is
 * none.
 */
#include "Scribora/checking/MXCoreTextFields.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "Scribora/checking/EngineTextFieldConfiguration.hpp"
#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

namespace runtime = platform::runtime;
using JavascriptRuntime::JSActor;

EngineTextField::EngineTextField(std::shared_ptr<MXCore::TextField> field, std::shared_ptr<LiveEngineFields> live)
    : field_(std::move(field)), live_(std::move(live)) {
    // Uses the member, because the parameter of nearly the same name has been moved from by now.
    std::lock_guard lock(live_->mutex);
    ++live_->counts[field_->id()];
}

EngineTextField::~EngineTextField() {
    {
        std::lock_guard lock(live_->mutex);
        // Erasing at zero lets the posted job treat the mere presence of an identifier as a living
        // holder, and keeps the table from growing.
        if (--live_->counts[field_->id()] == 0) live_->counts.erase(field_->id());
    }
    // Script work only on the engine's executor; by then a newer field of the
    // same identifier may own the engine's global, and then nothing is left to do.
    JSActor::shared().executor().post([field = field_, live = live_] {
        {
            std::lock_guard lock(live->mutex);
            if (live->counts.count(field->id())) return;
        }
        field->destroy();
    });
}

void EngineTextField::setText(const std::u16string& text) {
    // The old result is dropped before the new text goes in, so a checked text is never reported
    // for a text that has not been checked.
    lastCheckedText_.reset();
    text_ = text;
    field_->setText(text);
}

void EngineTextField::recordCheckedText(const std::u16string& text) {
    // If "ab" is being checked when "abc" is set, the late report for "ab" differs from the
    // current text and is ignored.
    if (text == text_) lastCheckedText_ = text;
}

MXCoreTextFields& MXCoreTextFields::shared() {
    static MXCoreTextFields* const holder = new MXCoreTextFields(MXCore::MXCoreEnvironment::sharedWithAdapter());
    return *holder;
}

MXCoreTextFields::MXCoreTextFields(std::shared_ptr<MXCore::MXCoreEnvironment> environment)
    : environment(std::move(environment)), log_(appLogger("MXCoreTextFields")),
      textFields_(std::make_shared<TextFields>(10)) {}

std::shared_ptr<MXCoreTextFields::TextFields> MXCoreTextFields::textFields() const {
    // The lock covers just the copying of the pointer. A caller keeps its collection alive even if
    // a reset swaps in another meanwhile.
    std::lock_guard lock(mutex_);
    return textFields_;
}

std::shared_ptr<EngineTextField> MXCoreTextFields::existingTextField(const std::string& instanceID) const {
    // The collection is asked before the mutex is taken here, because textFields() locks the same
    // non-recursive mutex itself; holding it across that call would deadlock.
    if (auto kept = textFields()->item(instanceID)) return *kept;
    std::lock_guard lock(mutex_);
    const auto inserting = inserting_.find(instanceID);
    return inserting == inserting_.end() ? nullptr : inserting->second;
}

runtime::Task<std::shared_ptr<EngineTextField>> MXCoreTextFields::textField(std::string instanceID) {
    co_await runtime::hopTo(JSActor::shared().executor());
    // Looked up after the hop, so that a field made while this request waited for the executor is
    // reused.
    if (auto existing = existingTextField(instanceID)) co_return existing;
    const MXCore::TextFieldConfig config = engineTextFieldConfig(instanceID);
    log_.debug("🖍️ %s > new engine text field %{private}s", "textField(instanceID:)", config.toJson().dump());
    auto created = MXCore::TextField::create(config, engineAdapterConfig(), environment);
    if (!created) {
        // Thrown before anything is registered, so a later request for the instance tries the
        // creation again.
        throw MXCore::TextFieldError(MXCore::TextFieldError::Category::invalidJSContext,
                                     "The checking engine made no text field");
    }
    // There is no suspension between creating the engine field and counting its holder here. Keep
    // it so: a pending destroy job for an older field of this identifier relies on the count to
    // see the new one.
    auto field = std::make_shared<EngineTextField>(std::move(created), live_);
    // Found by a request that arrives while the collection takes it: one element, one engine field.
    {
        std::lock_guard lock(mutex_);
        inserting_[instanceID] = field;
    }
    auto collection = textFields();
    auto inserting = collection->insert(field);
    co_await inserting;
    // Awaiting the insertion may resume elsewhere, so the coroutine returns to the engine's
    // executor before finishing.
    co_await runtime::hopTo(JSActor::shared().executor());
    {
        std::lock_guard lock(mutex_);
        // Removed only after the collection has taken the field; the other order would leave a gap
        // in which a second request finds nothing and creates a duplicate.
        inserting_.erase(instanceID);
    }
    co_return field;
}

runtime::Task<void> MXCoreTextFields::resetTextFields() {
    co_await runtime::hopTo(JSActor::shared().executor());
    // Declared outside the locked block, so the old collection is released after the mutex is.
    // Fields still held by others live on until those holders let go.
    std::shared_ptr<TextFields> dropped;
    {
        std::lock_guard lock(mutex_);
        if (textFields_->count() == 0) co_return;
        dropped = std::exchange(textFields_, std::make_shared<TextFields>(10));
    }
}

runtime::Task<void> MXCoreTextFields::ignoreRule(std::string ruleID, std::string phrase, std::string instanceID) {
    co_await runtime::hopTo(JSActor::shared().executor());
    auto field = existingTextField(instanceID);
    if (!field) {
        log_.error("%s > no textfield with instance ID: %s", "ignoreRule(ruleID:phrase:instanceID:)", instanceID);
        co_return;
    }
    field->field().ignoreRule({{"id", ruleID}, {"language", "*"}, {"phrase", phrase}});
}

runtime::Task<void> MXCoreTextFields::addToDictionary(std::string word, std::string instanceID) {
    co_await runtime::hopTo(JSActor::shared().executor());
    auto field = existingTextField(instanceID);
    if (!field) {
        log_.error("%s > no textfield with instance ID: %s", "addToDictionary(word:instanceID:)", instanceID);
        co_return;
    }
    // The field learns the word first, so it stays known there even if adding it to the shared
    // environment fails.
    field->field().addToDictionary(word);
    try {
        auto adding = environment->addWordToDictionary(word);
        co_await adding;
    } catch (const std::exception&) {
        // The field has the word; the shared dictionary catches up with the next one.
    }
}

runtime::Task<void> MXCoreTextFields::changeLanguage(SupportedLanguageVariant language, std::string instanceID) {
    co_await runtime::hopTo(JSActor::shared().executor());
    auto field = existingTextField(instanceID);
    if (!field) {
        log_.error("%s > no textfield with instance ID: %s", "changeLanguage(to:instanceID:)", instanceID);
        co_return;
    }
    field->field().setLanguage(language.languageCode(), std::string(language.variantCode()));
}

}  // namespace Scribora
