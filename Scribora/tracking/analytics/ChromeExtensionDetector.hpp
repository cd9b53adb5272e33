#pragma once

// Whether the maker's browser extension is installed in the default browser,
// found by its manifest in the browser's profile folders.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class ChromeExtensionDetector {
public:
    enum class Browser { googleChrome, microsoftEdge, arc };

    struct Manifest {
        struct Action {
            std::optional<std::string> defaultTitle;
        };
        std::optional<std::string> homepageURL;
        std::optional<std::string> shortName;
        std::optional<Action> action;
    };

    // The bundle identifier of the application that opens web links.
    static std::optional<std::string> defaultBrowserIdentifier();
    // Searches a supported browser for "ScriBora", then "Scribora"; false for any other.
    static bool isSRExtensionInstalled(const std::string& browserBundleIdentifier);
    static bool isExtensionInstalled(const std::string& name, Browser browser);
    // The existing extension folders of "Default" and "Profile 1" to "Profile 10".
    static std::vector<std::filesystem::path> extensionsContainerFolders(Browser browser);

    static const char* caseName(Browser browser);
    static std::optional<Browser> browser(const std::string& bundleIdentifier);
};

}  // namespace Scribora
