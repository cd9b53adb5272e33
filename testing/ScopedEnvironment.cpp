/*
 * Overrides one environment variable and restores it in the destructor, so nested scopes on the
 * same name must end in reverse order.
 */
#include "testing/ScopedEnvironment.hpp"

#include <cstdlib>

namespace test_support {
namespace {

void applyEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // Copied before the change, since setenv may invalidate getenv's pointer. A variable set to ""
    // is restored as "", not unset.
    if (const char* previous = std::getenv(name_.c_str())) previous_ = previous;
    applyEnvironmentValue(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { applyEnvironmentValue(name_, previous_); }

}  // namespace test_support
