#pragma once

// The engine text fields of the checked elements, one per element instance
// identifier, the ten most recently created kept. All of it runs on the
// engine's executor (JSActor).
//
// A field that leaves the holder (the eleventh evicts the oldest, a reset
// drops them all) has its engine object destroyed once nobody holds it any
// more, so the engine's context does not grow with every element ever
// focused.

#include "MXCore/MXCoreEnvironment.hpp"
#include "MXCore/TextField.hpp"
#include "Scribora/checking/CappedCollection.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Scribora {

// How many holders of each instance identifier are alive: an engine object is
// destroyed only when no newer field of its identifier has taken its place.
struct LiveEngineFields {
    std::mutex mutex;
    std::map<std::string, int> counts;
};

// One element's engine text field and the text it last checked.
class EngineTextField {
public:
    EngineTextField(std::shared_ptr<MXCore::TextField> field, std::shared_ptr<LiveEngineFields> live);
    ~EngineTextField();
    EngineTextField(const EngineTextField&) = delete;
    EngineTextField& operator=(const EngineTextField&) = delete;

    const std::string& id() const { return field_->id(); }
    MXCore::TextField& field() const { return *field_; }
    const std::shared_ptr<MXCore::TextField>& sharedField() const { return field_; }

    // The text handed to the engine field, whose check results are not yet known.
    void setText(const std::u16string& text);
    // Records a check of `text` that ran to its end, unless the field has been
    // given another text since: its errors would then be another text's.
    void recordCheckedText(const std::u16string& text);
    // Set when a check of the field's current text ran to its end.
    const std::optional<std::u16string>& lastCheckedText() const { return lastCheckedText_; }

private:
    // Both read and written on JSActor.
    std::u16string text_;
    std::optional<std::u16string> lastCheckedText_;
    std::shared_ptr<MXCore::TextField> field_;
    std::shared_ptr<LiveEngineFields> live_;
};

class MXCoreTextFields {
public:
    using TextFields = CappedCollection<std::shared_ptr<EngineTextField>>;

    // On the shared engine environment with the adapter scripts.
    static MXCoreTextFields& shared();
    // For tests: fields created on `environment`.
    explicit MXCoreTextFields(std::shared_ptr<MXCore::MXCoreEnvironment> environment);
    MXCoreTextFields(const MXCoreTextFields&) = delete;
    MXCoreTextFields& operator=(const MXCoreTextFields&) = delete;

    const std::shared_ptr<MXCore::MXCoreEnvironment> environment;

    // The current collection (replaced by a reset).
    std::shared_ptr<TextFields> textFields() const;

    // On JSActor: the field of the instance, created with the current
    // settings when there is none. Fails with the engine's TextFieldError.
    platform::runtime::Task<std::shared_ptr<EngineTextField>> textField(std::string instanceID);
    // The field of the instance, if one is kept.
    std::shared_ptr<EngineTextField> existingTextField(const std::string& instanceID) const;

    // When any field is kept, a new empty collection of ten takes the old one's place.
    platform::runtime::Task<void> resetTextFields();
    platform::runtime::Task<void> ignoreRule(std::string ruleID, std::string phrase, std::string instanceID);
    platform::runtime::Task<void> addToDictionary(std::string word, std::string instanceID);
    platform::runtime::Task<void> changeLanguage(SupportedLanguageVariant language, std::string instanceID);

private:
    platform::foundation::Logger log_;
    std::shared_ptr<LiveEngineFields> live_ = std::make_shared<LiveEngineFields>();
    mutable std::mutex mutex_;
    std::shared_ptr<TextFields> textFields_;
    // Fields made and not yet in the collection, by instance identifier.
    std::map<std::string, std::shared_ptr<EngineTextField>> inserting_;
};

}  // namespace Scribora
