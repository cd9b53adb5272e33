#pragma once

// The user a scenario signs in before the application starts: the stand-in
// identity service on loopback knows them, the identity client signs in there
// (so the application restores the session as after a restart), and the
// scripted backend answers the account's details with the user's plan.

#include "Scribora/demo/Scenario.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test_support {
class FakeIdentityService;
}

namespace Scribora {

class ScenarioRunner;

class ScenarioAccount {
public:
    static constexpr const char* kAccountDetailsPath = "/api/auth/get-account-details";
    static constexpr const char* kEmail = "writer@example.com";

    // The scenario's backend answers with the account's details added, unless
    // the scenario scripts that path itself; a signed-out user adds nothing.
    static std::map<std::string, std::vector<ScenarioAnswer>> backendAnswers(const Scenario& scenario);

    // Starts the identity service and points the application's identity
    // configuration (the main bundle's) at it.
    ScenarioAccount();
    ~ScenarioAccount();
    ScenarioAccount(const ScenarioAccount&) = delete;
    ScenarioAccount& operator=(const ScenarioAccount&) = delete;

    // Signs the user in through the shared identity client; throws
    // ScenarioError when the service refuses or does not answer.
    void signIn(ScenarioRunner& runner);

private:
    std::unique_ptr<test_support::FakeIdentityService> identity_;
    std::unique_ptr<platform::foundation::ProcessEnvironment::Override> environment_;
};

}  // namespace Scribora
