// The selection tools' tests read the application's string table (tool
// titles) as the running application does, and run the on-device tools on
// one scripted model.

#include "SelectionToolsTestEnvironment.hpp"

#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>

namespace Scribora::testing {

namespace {

// A function-local static is made on the first call, so it does not depend on the order in which
// other files' globals are set up. The pointer is null until SetUp fills it.
std::shared_ptr<test_support::ScriptedLanguageModel>& installedSelectionToolsModel() {
    static std::shared_ptr<test_support::ScriptedLanguageModel> model;
    return model;
}

class SelectionToolsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(SCRIBORA_APP_SHELL_RESOURCES));
        // The model must be stored before the reset below, which dereferences it.
        installedSelectionToolsModel() = std::make_shared<test_support::ScriptedLanguageModel>();
        platform::services::SystemLanguageModel::install(installedSelectionToolsModel());
        resetSelectionToolsLanguageModel();
    }
    void TearDown() override {
        platform::services::SystemLanguageModel::install(nullptr);
        platform::foundation::Bundle::setMain(std::nullopt);
    }
};

// Registered during static initialisation, before the tests run. GoogleTest owns and deletes the
// environment, so nothing here may delete it. The variable exists just to run the call.
[[maybe_unused]] ::testing::Environment* const selectionToolsEnvironment =
    ::testing::AddGlobalTestEnvironment(new SelectionToolsEnvironment);

}  // namespace

test_support::ScriptedLanguageModel& selectionToolsLanguageModel() { return *installedSelectionToolsModel(); }

// Changes the one installed model in place instead of replacing it, so whoever already holds it
// sees the reset.
void resetSelectionToolsLanguageModel() {
    auto& model = selectionToolsLanguageModel();
    model.setAvailability(platform::services::SystemLanguageModelAvailability::unavailable(
        platform::services::SystemLanguageModelAvailability::UnavailableReason::deviceNotEligible));
    model.setSupportedLanguages({});
    model.answer({});
}

}  // namespace Scribora::testing
