#pragma once

// Loads a simulated application from a JSON fixture (format: README.md).

#include "platform/desktop/Desktop.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::desktop {

class FixtureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Adds the application to `desktop` and returns its process id. The element
// marked "focused" gets the focus. An installed application that is not
// running ("running": false) is only installed, and 0 is returned: it starts
// when it is opened. Throws FixtureError for a malformed fixture. Files the
// fixture names (its icon) are found from `folder`.
ProcessId loadFixture(Desktop& desktop, const nlohmann::json& fixture, const std::filesystem::path& folder = {});
ProcessId loadFixture(Desktop& desktop, const std::filesystem::path& file);

// The fixture file in `directory` whose "bundleIdentifier" is the one asked for.
std::optional<std::filesystem::path> findFixture(const std::filesystem::path& directory,
                                                 std::string_view bundleIdentifier);

}  // namespace platform::desktop
