#pragma once

#include "platform/foundation/PropertyValue.hpp"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

class DiskImageParserError : public std::exception {
public:
    enum class Case {
        noIdentifierFound,
        invalidIdentifier,
        noTimestampFound,
        infoPlistParsingFailed,
        noDiskImageFound,
        identifierExpired,
    };

    // The first three carry the image's file name without its extension.
    static DiskImageParserError noIdentifierFound(std::string name) { return {Case::noIdentifierFound, std::move(name)}; }
    static DiskImageParserError invalidIdentifier(std::string name) { return {Case::invalidIdentifier, std::move(name)}; }
    static DiskImageParserError noTimestampFound(std::string name) { return {Case::noTimestampFound, std::move(name)}; }
    static DiskImageParserError infoPlistParsingFailed() { return {Case::infoPlistParsingFailed, {}}; }
    static DiskImageParserError noDiskImageFound() { return {Case::noDiskImageFound, {}}; }
    static DiskImageParserError identifierExpired() { return {Case::identifierExpired, {}}; }

    Case kind() const { return case_; }
    const std::string& name() const { return name_; }
    // "No valid identifier found in: <name>", ...
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    friend bool operator==(const DiskImageParserError& a, const DiskImageParserError& b) {
        return a.case_ == b.case_ && a.name_ == b.name_;
    }

private:
    DiskImageParserError(Case kind, std::string name);
    Case case_;
    std::string name_;
    std::string description_;
};

// Reads the analytics identifier from the installer image's file name:
// "<anything>.<identifier of 16 or more characters>.<seconds since 1970>",
// valid for one hour from that time.
class DiskImageParser {
public:
    using Listing = platform::foundation::PropertyValue::Dictionary;

    // The identifier of the attached installer image. Throws DiskImageParserError.
    static std::string getIdentifierFromDiskImage();
    // The identifier in the image file's name. Throws DiskImageParserError.
    static std::string extractIdentifierFromDMGPath(const std::string& path);
    // What the disk-image tool lists; none when it cannot be started or
    // prints no listing.
    static std::optional<Listing> readDiskImagesInfo();
    // Any property-list document whose root is a dictionary.
    static std::optional<Listing> parsePropertyListFrom(std::string_view data);
    // The image path of the first image mounted on the installer volume.
    static std::optional<std::string> installerImagePath(const Listing& listing);

    // Where the installer image mounts: /Volumes/Scribora for Desktop Installer.
    static std::string installerVolumePath();
};

}  // namespace Scribora
