#include "MXCore/EngineResources.hpp"

#include "MXCore/ErrorReporting.hpp"

#include <fstream>
#include <mutex>
#include <sstream>

namespace MXCore {

namespace fs = std::filesystem;
using platform::foundation::Bundle;

namespace {

fs::path executableFolder() {
    std::error_code error;
    const auto executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

std::string readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw EngineResourceError(EngineResourceError::Kind::scriptUnreadable, "cannot read " + path.string());
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) throw EngineResourceError(EngineResourceError::Kind::scriptUnreadable, "cannot read " + path.string());
    return text.str();
}

}  // namespace

std::optional<Bundle> findEngineBundle(const std::vector<fs::path>& candidates) {
    for (const auto& folder : candidates) {
        std::error_code error;
        if (folder.empty() || !fs::is_directory(folder, error)) continue;
        if (auto bundle = Bundle::open(folder / (std::string(kEngineBundleName) + ".bundle"))) return bundle;
    }
    return std::nullopt;
}

std::vector<fs::path> defaultEngineBundleCandidates() {
    const Bundle main = Bundle::main();
    return {main.resourcePath(), executableFolder(), main.bundlePath()};
}

ScriptLoader scriptLoader(std::optional<Bundle> bundle) {
    return [bundle = std::move(bundle)](const std::string& name) -> std::string {
        if (!bundle) {
            throw EngineResourceError(EngineResourceError::Kind::bundleMissing,
                                      std::string("unable to find bundle named ") + kEngineBundleName);
        }
        const auto path = bundle->urlForResource(name, "js");
        if (!path) throw EngineResourceError(EngineResourceError::Kind::scriptMissing, "no script resource " + name);
        return readFile(*path);
    };
}

ScriptLoader bundleScriptLoader() {
    static std::once_flag once;
    static std::optional<Bundle> found;
    std::call_once(once, [] {
        found = findEngineBundle(defaultEngineBundleCandidates());
        // Without the bundle the application goes on without the engine.
        if (!found) {
            const EngineResourceError error(EngineResourceError::Kind::bundleMissing,
                                            std::string("unable to find bundle named ") + kEngineBundleName);
            reportError("The checking engine's resource bundle is missing", error,
                        {"MXCore/EngineResources", "bundleScriptLoader()", __LINE__});
        }
    });
    return scriptLoader(found);
}

}  // namespace MXCore
