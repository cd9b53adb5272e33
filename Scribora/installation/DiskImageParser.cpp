#include "Scribora/installation/DiskImageParser.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/services/SystemTools.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Scribora {

namespace foundation = platform::foundation;
using PropertyValue = foundation::PropertyValue;

namespace {

constexpr std::size_t kMinimumIdentifierLength = 16;
constexpr double kValiditySeconds = 3600;

const foundation::Logger& parserLog() {
    static const foundation::Logger log = appLogger("DiskImageParser");
    return log;
}

std::string describe(DiskImageParserError::Case kind, const std::string& name) {
    using Case = DiskImageParserError::Case;
    switch (kind) {
        case Case::noIdentifierFound: return "No valid identifier found in: " + name;
        case Case::invalidIdentifier: return "Invalid identifier found in: " + name;
        case Case::noTimestampFound: return "No validity timestamp found in: " + name;
        case Case::infoPlistParsingFailed: return "Failed to parse disk image info plist from hdiutil";
        case Case::noDiskImageFound: return "No installer disk image found in the hdiutil info plist";
        case Case::identifierExpired: return "Identifier expired";
    }
    return {};
}

std::vector<std::string> splitName(const std::string& name) {
    std::vector<std::string> pieces(1);
    for (const char c : name) {
        if (c == '.' || c == '(' || c == ' ') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

// A number that fills the whole piece; none for anything else.
std::optional<double> parseTimestamp(const std::string& piece) {
    double value = 0;
    const auto* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    if (piece.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

const PropertyValue::Array* arrayOfDictionaries(const PropertyValue::Dictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end() || !found->second.array()) return nullptr;
    for (const auto& element : *found->second.array()) {
        if (!element.dictionary()) return nullptr;
    }
    return found->second.array();
}

std::string lowercased(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

DiskImageParserError::DiskImageParserError(Case kind, std::string name)
    : case_(kind), name_(std::move(name)), description_(describe(kind, name_)) {}

std::string DiskImageParser::installerVolumePath() {
    return (foundation::volumesDirectory() / "Scribora for Desktop Installer").string();
}

std::string DiskImageParser::getIdentifierFromDiskImage() {
    constexpr const char* kFunction = "getIdentifierFromDiskImage()";
    const auto listing = readDiskImagesInfo();
    if (!listing) {
        parserLog().error("📦💽❌ %{public}s > Could not retrieve disk images property list", kFunction);
        throw DiskImageParserError::infoPlistParsingFailed();
    }
    const auto path = installerImagePath(*listing);
    if (!path) {
        parserLog().info("📦💽 %{public}s > Installer not listed in property list > No disk image mounted", kFunction);
        throw DiskImageParserError::noDiskImageFound();
    }
    parserLog().info("📦💽 %{public}s > extracting from DMG path: %{public}s", kFunction, *path);
    return extractIdentifierFromDMGPath(*path);
}

std::string DiskImageParser::extractIdentifierFromDMGPath(const std::string& path) {
    constexpr const char* kFunction = "extractIdentifierFromDMGPath(_:)";
    const std::string name = std::filesystem::path(path).filename().replace_extension().string();
    const auto pieces = splitName(name);
    if (pieces.size() < 2 || pieces[1].empty()) {
        parserLog().error("📦💽 %{public}s > No identifier found in file %{public}s", kFunction, path);
        throw DiskImageParserError::noIdentifierFound(name);
    }
    const std::string& identifier = pieces[1];
    if (foundation::graphemeCount(std::string_view(identifier)) < kMinimumIdentifierLength) {
        parserLog().error("📦💽 %{public}s > Invalid identifier found in file %{public}s", kFunction, path);
        throw DiskImageParserError::invalidIdentifier(name);
    }
    const auto timestamp = pieces.size() > 2 ? parseTimestamp(pieces[2]) : std::nullopt;
    if (!timestamp) {
        parserLog().error("📦💽 %{public}s > No valid timestamp found in file %{public}s", kFunction, path);
        throw DiskImageParserError::noTimestampFound(name);
    }
    const double now = std::chrono::duration<double>(platform::runtime::wallNow().time_since_epoch()).count();
    // Not a number is never later than anything, so it has expired too.
    if (!(*timestamp > now - kValiditySeconds)) {
        parserLog().error("📦💽 %{public}s > timestamp is older than 1h > tracking invalid %{public}s", kFunction, path);
        throw DiskImageParserError::identifierExpired();
    }
    parserLog().info("📦💽 %{public}s > Identifier found: %{public}s", kFunction, identifier);
    return identifier;
}

std::optional<DiskImageParser::Listing> DiskImageParser::readDiskImagesInfo() {
    foundation::ProcessResult result;
    try {
        result = foundation::ProcessRunner::shared().run(
            {platform::services::systemToolPath("/usr/bin/hdiutil"), {"info", "-plist"}});
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return parsePropertyListFrom(result.standardOutput);
}

std::optional<DiskImageParser::Listing> DiskImageParser::parsePropertyListFrom(std::string_view data) {
    try {
        const auto root = foundation::readPropertyList(data);
        if (const auto* dictionary = root.dictionary()) return *dictionary;
        return std::nullopt;
    } catch (const foundation::PropertyListError& error) {
        parserLog().error("📦💽❌ %{public}s > Error parsing plist: %{public}s", "parsePropertyListFrom(data:)",
                          error.what());
        return std::nullopt;
    }
}

std::optional<std::string> DiskImageParser::installerImagePath(const Listing& listing) {
    const auto* images = arrayOfDictionaries(listing, "images");
    if (!images) return std::nullopt;
    const std::string installer = lowercased(installerVolumePath());
    for (const auto& image : *images) {
        const auto& fields = *image.dictionary();
        const auto* entities = arrayOfDictionaries(fields, "system-entities");
        if (!entities || entities->empty()) continue;
        std::string mountPoint;
        for (const auto& entity : *entities) {
            const auto point = entity.dictionary()->find("mount-point");
            if (point != entity.dictionary()->end() && point->second.string()) mountPoint = *point->second.string();
        }
        if (lowercased(mountPoint).rfind(installer, 0) != 0) continue;
        // The first installer image decides, with or without a path.
        const auto path = fields.find("image-path");
        if (path == fields.end() || !path->second.string()) return std::nullopt;
        return *path->second.string();
    }
    return std::nullopt;
}

}  // namespace Scribora
