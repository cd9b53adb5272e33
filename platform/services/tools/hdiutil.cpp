// hdiutil attach IMAGE: unpacks an ISO 9660 image, read-only, into the
// volumes folder under its volume name (" 1", " 2", ... added while a name is
// taken) and prints the mount point.
// hdiutil detach MOUNT-POINT: removes the volume again.
// hdiutil info -plist: prints the attached images as a property list with
// `images`, each with `image-path` and `system-entities` holding its `mount-point`.
// The attached images are kept in the root's table system/hdiutil/images.plist.

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using Dictionary = foundation::PropertyValue::Dictionary;
using Array = foundation::PropertyValue::Array;

namespace {

// Creates the folder on every call, so reading and writing both work in a fresh root. A failure
// throws and ends up in main's handler.
fs::path imagesTable() {
    const auto folder = foundation::rootDirectory() / "system" / "hdiutil";
    fs::create_directories(folder);
    return folder / "images.plist";
}

// A table that can't be read, or whose top level is not an array, counts as no attached images,
// which is also how the first attach starts.
Array readImages() {
    const auto table = foundation::readPropertyListFile(imagesTable());
    if (table && table->array()) return *table->array();
    return {};
}

// Replaces the whole table, so callers read the array, change it and pass all of it back.
void writeImages(const Array& images) {
    foundation::atomicWriteFile(imagesTable(), foundation::encodePropertyList(foundation::PropertyValue(images),
                                                                              foundation::PropertyListFormat::xml));
}

foundation::ProcessResult xorriso(std::vector<std::string> arguments) {
    return foundation::PosixProcessRunner().run({"xorriso", std::move(arguments)});
}

// None when the file holds no ISO 9660 image (xorriso then only warns).
std::optional<std::string> volumeName(const fs::path& image) {
    const auto result = xorriso({"-indev", image.string(), "-pvd_info"});
    // The exit status alone does not settle it, so the warning text is searched as well.
    if (!result.succeeded() || result.standardError.find("No ISO 9660 image") != std::string::npos) return std::nullopt;
    std::istringstream lines(result.standardOutput);
    const std::string prefix = "Volume Id    : ";
    for (std::string line; std::getline(lines, line);) {
        // The prefix must match xorriso's output to the space. "Volume Id    : TOOLS" gives
        // "TOOLS"; a line with nothing after the prefix is passed over, and an image tools.iso is
        // then named "tools" after its file.
        if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size()) return line.substr(prefix.size());
    }
    return image.stem().string();
}

// Errors are ignored throughout, so it can also be called on a folder that was never created.
// Restoring write access has to precede remove_all, because entries can't be deleted from a
// read-only folder by an ordinary user.
void setWritable(const fs::path& folder, bool writable) {
    const auto change = [writable](const fs::path& path) {
        constexpr auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        std::error_code ignored;
        // The two directions are not mirror images: removing clears write for owner, group and
        // others, adding gives it back to the owner only. Mode 775 becomes 555 and then 755.
        fs::permissions(path, writable ? fs::perms::owner_write : write,
                        writable ? fs::perm_options::add : fs::perm_options::remove, ignored);
    };
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // Changing permissions through a link would alter its target, which may lie outside the
        // volume.
        if (!it->is_symlink()) change(it->path());
    }
    change(folder);
}

int attach(const fs::path& image) {
    if (!fs::is_regular_file(image)) {
        std::fprintf(stderr, "hdiutil: attach failed - No such file or directory\n");
        return 1;
    }
    const auto volume = volumeName(image);
    if (!volume) {
        std::fprintf(stderr, "hdiutil: attach failed - image not recognized\n");
        return 1;
    }
    const std::string name = *volume;
    // The name comes from the image and becomes part of a path, so it is checked before the join:
    // joining an absolute path would drop `volumes` altogether.
    if (!foundation::isPlainFileName(name)) {
        std::fprintf(stderr, "hdiutil: attach failed - the volume name is no file name\n");
        return 1;
    }
    const auto volumes = foundation::volumesDirectory();
    fs::path mountPoint = volumes / name;
    // symlink_status looks at the link itself, so a dangling link also counts as taken. With
    // "Tools" and "Tools 1" present, the result is "Tools 2".
    for (int suffix = 1; fs::exists(fs::symlink_status(mountPoint)); ++suffix) {
        mountPoint = volumes / (name + " " + std::to_string(suffix));
    }
    // xorriso refuses to copy out of an image to disk unless osirrox is switched on first.
    const auto extracted = xorriso({"-osirrox", "on", "-indev", image.string(), "-extract", "/", mountPoint.string()});
    if (!extracted.succeeded()) {
        std::error_code ignored;
        // A failed extraction may leave part of the tree, possibly with read-only folders, so it
        // is made writable and removed. Nothing has been recorded yet.
        setWritable(mountPoint, true);
        fs::remove_all(mountPoint, ignored);
        std::fprintf(stderr, "hdiutil: attach failed - image not recognized\n%s", extracted.standardError.c_str());
        return 1;
    }
    setWritable(mountPoint, false);
    auto images = readImages();
    // The image path is stored absolute because a later `info` may run from another working
    // directory. The mount point is stored exactly as printed, since detach compares the text.
    images.emplace_back(Dictionary{{"image-path", fs::absolute(image).lexically_normal().string()},
                                   {"mount-point", mountPoint.string()}});
    writeImages(images);
    // The number comes from the table's length after adding: the first image prints /dev/disk4. It
    // is not stored, and detach goes by mount point alone.
    std::printf("/dev/disk%zu\t\t\t%s\n", images.size() + 3, mountPoint.c_str());
    return 0;
}

// Only a recorded mount point is removed, and the match is by exact text: a trailing slash is
// enough to miss it.
int detach(const std::string& mountPoint) {
    auto images = readImages();
    for (auto it = images.begin(); it != images.end(); ++it) {
        const auto* entry = it->dictionary();
        // The default iterator is only a filler for an entry that is no dictionary; the test on
        // `entry` below comes first, so it is never compared.
        const auto point = entry ? entry->find("mount-point") : Dictionary::const_iterator{};
        if (!entry || point == entry->end() || !point->second.string() || *point->second.string() != mountPoint) continue;
        std::error_code ignored;
        setWritable(mountPoint, true);
        fs::remove_all(mountPoint, ignored);
        // Erasing invalidates `it`, so the loop must not continue after this.
        images.erase(it);
        writeImages(images);
        std::printf("\"%s\" ejected.\n", fs::path(mountPoint).filename().c_str());
        return 0;
    }
    std::fprintf(stderr, "hdiutil: detach failed - No such file or directory\n");
    return 1;
}

int info() {
    Array listed;
    for (const auto& image : readImages()) {
        const auto* entry = image.dictionary();
        // Both keys are read with at() below, which would throw and lose the whole listing for one
        // incomplete entry.
        if (!entry || !entry->count("image-path") || !entry->count("mount-point")) continue;
        // The first entity has no mount point, so a reader must search the entities for the one
        // that does.
        listed.emplace_back(Dictionary{
            {"image-path", entry->at("image-path")},
            {"system-entities", Array{foundation::PropertyValue(Dictionary{{"content-hint", "Apple_partition_map"}}),
                                      foundation::PropertyValue(Dictionary{{"content-hint", "Apple_HFS"},
                                                                           {"mount-point", entry->at("mount-point")}})}},
        });
    }
    const auto document = foundation::encodePropertyList(foundation::PropertyValue(Dictionary{{"images", listed}}),
                                                         foundation::PropertyListFormat::xml);
    std::fwrite(document.data(), 1, document.size(), stdout);
    return 0;
}

}  // namespace

// Returns 0 on success, 1 for a failed operation or an exception, and 2 for wrong usage. Argument
// counts must match exactly, so extra options print the usage line.
int main(int argc, char** argv) {
    try {
        const std::string verb = argc > 1 ? argv[1] : "";
        if (verb == "attach" && argc == 3) return attach(argv[2]);
        if (verb == "detach" && argc == 3) return detach(argv[2]);
        if (verb == "info" && argc == 3 && std::string(argv[2]) == "-plist") return info();
        std::fprintf(stderr, "usage: hdiutil attach <image> | detach <mount point> | info -plist\n");
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hdiutil: %s\n", error.what());
        return 1;
    }
}
