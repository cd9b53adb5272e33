// A trap inside harper's WebAssembly (a panic, an allocation that failed):
// the check fails with an error that names it, and the next check works on a
// fresh instance.
#include "EngineFixture.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace engine_trap_tests {

using namespace MXCore::testing;
using platform::runtime::Task;

// Evaluated before the gc core: the first instance harper makes traps when its
// first linter is made, as a panic inside the WebAssembly does.
constexpr const char* kTrappingHarper = R"JS(
(() => {
  const RealInstance = WebAssembly.Instance;
  self.harperInstances = 0;
  WebAssembly.Instance = function (module, imports) {
    const instance = new RealInstance(module, imports);
    self.harperInstances += 1;
    if (self.harperInstances > 1) return instance;
    const exports = { ...instance.exports };
    exports.linter_new = () => {
      throw new WebAssembly.RuntimeError('Unreachable code should not be executed');
    };
    return { exports };
  };
})();
)JS";

ScriptLoader trappingHarperScripts() {
    const ScriptLoader built = builtEngineScripts();
    return [built](const std::string& name) {
        return name == "umd-gc-core-2.25.7_ios" ? kTrappingHarper + built(name) : built(name);
    };
}

TEST(EngineTrap, TheErrorNamesTheTrapAndTheNextCheckWorksOnAFreshInstance) {
    platform::runtime::TestLoop loop;
    const auto environment = makeEnvironment(trappingHarperScripts(), true);
    const auto field = TextField::create(fieldConfig("trapped"), adapterConfig(), environment);
    const auto check = [&] {
        return runOnEngine(loop, [field]() -> Task<AllErrorsInterface> {
            field->setText(u"Thiss is a test.");
            co_return co_await field->check();
        });
    };

    const auto failed = check();
    const TextFieldError error = errorOf(failed);
    EXPECT_EQ(error.category(), TextFieldError::Category::runtimeError);
    EXPECT_NE(error.description().find("RuntimeError: Unreachable code should not be executed"), std::string::npos)
        << error.description();

    const auto next = check();
    AllErrorsInterface result;
    ASSERT_NO_THROW(result = next.result());
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors[0].originalPhrase, "Thiss");
    EXPECT_EQ(environment->context().evaluateScript("self.harperInstances").toNumber(), 2);
}

}  // namespace engine_trap_tests
}  // namespace MXCore
