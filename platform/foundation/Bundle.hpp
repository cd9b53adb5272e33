#pragma once

#include "platform/foundation/PropertyValue.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::foundation {

// A folder of code and resources. An application bundle holds
// Contents/Info.plist, Contents/MacOS/<executable> and Contents/Resources/;
// a folder without Contents/ keeps Info.plist and its resources at the top.
// Copies share what was read.
class Bundle {
public:
    // None when `folder` is no folder.
    static std::optional<Bundle> open(const std::filesystem::path& folder);
    // The bundles named *.app directly in `folder` whose Info names
    // `bundleIdentifier`, in directory order; a folder that cannot be read
    // holds none.
    static std::vector<Bundle> applicationsIn(const std::filesystem::path& folder, const std::string& bundleIdentifier);

    // The bundle of the running executable: the nearest folder above it whose
    // name ends in ".app", else the executable's own folder.
    static Bundle main();
    // Replaces the main bundle for tests; none goes back to the real one.
    static void setMain(std::optional<Bundle> bundle);

    const std::filesystem::path& bundlePath() const;
    std::filesystem::path resourcePath() const;
    // Contents/MacOS/<CFBundleExecutable>; none without that key.
    std::optional<std::filesystem::path> executablePath() const;

    // The Info.plist dictionary, read when the bundle was opened; empty when
    // the file is missing or no dictionary.
    const PropertyValue::Dictionary& infoDictionary() const;
    std::optional<PropertyValue> objectForInfoDictionaryKey(const std::string& key) const;
    std::optional<std::string> bundleIdentifier() const;

    // The resource `name`.`extension` (an empty extension: `name` is the whole
    // file name) in the resources, or in their en.lproj; none when missing.
    std::optional<std::filesystem::path> urlForResource(const std::string& name, const std::string& extension,
                                                        const std::string& subdirectory = {}) const;

    // The text for `key` in the string table `table` (Localizable when empty)
    // of en.lproj; when it is missing, `value` unless empty, else the key.
    std::string localizedString(const std::string& key, const std::string& value = {},
                                const std::string& table = {}) const;

private:
    struct State;
    explicit Bundle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace platform::foundation
