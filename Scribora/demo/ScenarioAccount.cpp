/*
 * Gives a scenario a signed-in user without a real account. The constructor registers the user
 * with a fake identity service and overrides the process environment so that the service's address
 * is found there; signIn() then drives the shared identity client until the sign-in completes.
 * backendAnswers() needs no instance, so the backend can be set up before any account exists. The
 * uid and e-mail are the same in the identity service and in the account details, and must stay so
 * for both to describe one user.
 */
#include "Scribora/demo/ScenarioAccount.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/demo/ScenarioRunner.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/services/IdentityClient.hpp"
#include "testing/FakeIdentityService.hpp"

#include <exception>
#include <optional>

namespace Scribora {

namespace {

using platform::foundation::ProcessEnvironment;
using platform::services::IdentityClient;
using platform::services::IdentityConfiguration;

constexpr const char* kCustomToken = "scenario-user";

// The key the application's configuration names, so the service accepts its requests.
std::string configuredAPIKey() {
    const auto configuration = IdentityConfiguration::fromBundle(platform::foundation::Bundle::main());
    if (!configuration) throw ScenarioError("the application's identity configuration is missing");
    return configuration->apiKey;
}

ScenarioAnswer accountDetails(bool premium) {
    ScenarioAnswer answer;
    answer.json = {{"status", 200},
                   {"data",
                    {{"uid", "uid-scenario"},
                     {"email", ScenarioAccount::kEmail},
                     {"full_name", "Scenario Writer"},
                     {"profile", {{"premium", premium}}}}}};
    return answer;
}

}  // namespace

std::map<std::string, std::vector<ScenarioAnswer>> ScenarioAccount::backendAnswers(const Scenario& scenario) {
    // For a premium user and an empty backend the result holds one path with one answer, whose
    // profile says premium true. A path the scenario lists is left alone even if its list of
    // answers is empty.
    auto answers = scenario.backend;
    if (scenario.user != ScenarioUser::signedOut && !answers.contains(kAccountDetailsPath)) {
        answers[kAccountDetailsPath] = {accountDetails(scenario.user == ScenarioUser::premium)};
    }
    return answers;
}

ScenarioAccount::ScenarioAccount() : identity_(std::make_unique<test_support::FakeIdentityService>(configuredAPIKey())) {
    identity_->addUser(kCustomToken, {"uid-scenario", kEmail, std::nullopt});
    // The process read its environment once; the service's address goes over it.
    auto variables = ProcessEnvironment::shared().environment();
    // The map is a copy of the whole environment with one entry changed, so the override carries
    // the other variables along.
    variables[IdentityConfiguration::kServiceURLVariable] = identity_->url();
    environment_ = std::make_unique<ProcessEnvironment::Override>(ProcessEnvironment::Facts{.environment = variables});
}

// Defined here because the header only declares FakeIdentityService, and unique_ptr needs the
// complete type to delete it. Members go in reverse order: the environment override first, then
// the service it points at.
ScenarioAccount::~ScenarioAccount() = default;

void ScenarioAccount::signIn(ScenarioRunner& runner) {
    IdentityClient::configure();
    auto client = IdentityClient::shared();
    client.setAccessGroup(AccountController::kKeychainAccessGroup);
    auto signingIn = client.signIn(kCustomToken);
    // The sign-in completes through work on the loop, so waiting for it means running the loop;
    // result() is read only once it has completed.
    if (!runner.runUntil([&signingIn] { return signingIn.isCompleted(); })) {
        throw ScenarioError("the identity service did not answer the sign-in");
    }
    try {
        // The value is not needed, but result() throws if the sign-in failed, and the catch turns
        // that into a ScenarioError.
        static_cast<void>(signingIn.result());
    } catch (const std::exception& error) {
        throw ScenarioError(std::string("the scenario's user could not sign in: ") + error.what());
    }
}

}  // namespace Scribora
