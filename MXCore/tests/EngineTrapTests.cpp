// A trap inside harper's WebAssembly (a panic, an allocation that failed):
// the work is tried once more on a fresh instance; a trap that lasts fails the
// check with an error that names it, and the next check works on a fresh one.
#include "EngineFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace MXCore {
namespace engine_trap_tests {

using namespace MXCore::testing;
using platform::runtime::Task;

// Evaluated before the gc core: the first `traps` instances harper makes trap
// when their first linter is made, as a panic inside the WebAssembly does.
std::string trappingHarper(int traps) {
    return R"JS(
(() => {
  const RealInstance = WebAssembly.Instance;
  self.harperInstances = 0;
  WebAssembly.Instance = function (module, imports) {
    const instance = new RealInstance(module, imports);
    self.harperInstances += 1;
    if (self.harperInstances > )JS" +
           std::to_string(traps) + R"JS() return instance;
    const exports = { ...instance.exports };
    exports.linter_new = () => {
      throw new WebAssembly.RuntimeError('Unreachable code should not be executed');
    };
    return { exports };
  };
})();
)JS";
}

ScriptLoader trappingHarperScripts(int traps) {
    const ScriptLoader built = builtEngineScripts();
    const std::string prelude = trappingHarper(traps);
    return [built, prelude](const std::string& name) {
        return name == "umd-gc-core-2.25.7_ios" ? prelude + built(name) : built(name);
    };
}

struct TrappedField {
    platform::runtime::TestLoop loop;
    std::shared_ptr<MXCoreEnvironment> environment;
    std::shared_ptr<TextField> field;

    explicit TrappedField(int traps)
        : environment(makeEnvironment(trappingHarperScripts(traps), true)),
          field(TextField::create(fieldConfig("trapped"), adapterConfig(), environment)) {}
    auto check() {
        return runOnEngine(loop, [field = field]() -> Task<AllErrorsInterface> {
            field->setText(u"Thiss is a test.");
            co_return co_await field->check();
        });
    }
    double instances() { return environment->context().evaluateScript("self.harperInstances").toNumber(); }
};

void expectTheMistakeFound(const AllErrorsInterface& result) {
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors[0].originalPhrase, "Thiss");
}

TEST(EngineTrap, APassingTrapIsRetriedOnAFreshInstanceAndTheCheckSucceeds) {
    TrappedField trapped(1);
    const auto checked = trapped.check();
    AllErrorsInterface result;
    ASSERT_NO_THROW(result = checked.result());
    expectTheMistakeFound(result);
    EXPECT_EQ(trapped.instances(), 2);
}

TEST(EngineTrap, ALastingTrapFailsTheCheckWithItsNameAndTheNextCheckWorksOnAFreshInstance) {
    TrappedField trapped(2);
    const auto failed = trapped.check();
    const TextFieldError error = errorOf(failed);
    EXPECT_EQ(error.category(), TextFieldError::Category::runtimeError);
    EXPECT_NE(error.description().find("RuntimeError: Unreachable code should not be executed"), std::string::npos)
        << error.description();

    const auto next = trapped.check();
    AllErrorsInterface result;
    ASSERT_NO_THROW(result = next.result());
    expectTheMistakeFound(result);
    EXPECT_EQ(trapped.instances(), 3);
}

}  // namespace engine_trap_tests
}  // namespace MXCore
