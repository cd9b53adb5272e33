#pragma once

// The engine's scripts, read from the resource bundle
// "merivox-core-apple_MXCore.bundle".

#include "platform/foundation/Bundle.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace MXCore {

inline constexpr const char* kEngineBundleName = "merivox-core-apple_MXCore";

class EngineResourceError : public std::runtime_error {
public:
    enum class Kind { bundleMissing, scriptMissing, scriptUnreadable };
    EngineResourceError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The text of the script resource `name` (extension "js"); throws EngineResourceError.
using ScriptLoader = std::function<std::string(const std::string& name)>;

// The first folder of `candidates` that holds the resource bundle and opens as a bundle.
std::optional<platform::foundation::Bundle> findEngineBundle(const std::vector<std::filesystem::path>& candidates);

// The main bundle's resources, the adapter code's bundle's resources (the
// folder of the running executable here, where the adapter is linked in),
// and the main bundle's own folder.
std::vector<std::filesystem::path> defaultEngineBundleCandidates();

// Reads from the bundle found in the default candidates, looked up once per
// process and remembered. When there is none, the failure is reported once
// through the report-and-log routine and every read throws `bundleMissing`.
ScriptLoader bundleScriptLoader();

// Reads from the bundle in `bundle` (tests).
ScriptLoader scriptLoader(std::optional<platform::foundation::Bundle> bundle);

}  // namespace MXCore
