/*
 * Handles a downloaded update in two separate steps: a check of its length and Ed25519 signature,
 * then an unpack through libarchive into a new folder. Neither function calls the other, so the
 * caller must unpack only after verifyUpdateArchive has returned for the same file. While
 * unpacking, containedPath checks an entry's name before anything is created for it, and
 * linkStaysInside checks where a link points. Refusals are thrown as UpdateArchiveRefused;
 * filesystem calls made without an error code can throw filesystem_error as well.
 */
#include "platform/services/UpdateArchive.hpp"

#include "platform/foundation/Base64.hpp"
#include "platform/foundation/CryptoLifetime.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

namespace platform::services {

namespace fs = std::filesystem;

void verifyUpdateArchive(const fs::path& archive, std::uint64_t length, const std::string& signature,
                         const std::string& publicKey) {
    foundation::keepCryptoLibraryUntilExit();
    std::error_code error;
    // With the error code a missing file becomes a refusal, and a wrong length is found before the
    // whole file is read into memory.
    const auto size = fs::file_size(archive, error);
    if (error || size != length) throw UpdateArchiveRefused("the archive's length is not the feed's");
    const auto key = foundation::base64Decode(publicKey);
    const auto signed_ = foundation::base64Decode(signature);
    // A raw Ed25519 public key has 32 bytes and a signature 64, which is 44 and 88 characters in
    // padded base64.
    if (!key || key->size() != 32) throw UpdateArchiveRefused("no valid public key for updates");
    if (!signed_ || signed_->size() != 64) throw UpdateArchiveRefused("the archive's signature is unreadable");

    // One read: an archive is hundreds of megabytes at most, and the signature
    // covers it whole.
    std::string bytes(size, '\0');
    std::ifstream in(archive, std::ios::binary);
    // read() fails when fewer than `size` bytes arrive, so a file that has shrunk since its size
    // was taken is refused.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw UpdateArchiveRefused("the archive cannot be read");
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key->data()),
                                    key->size()),
        EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so the digest argument must be null and the message goes to
    // EVP_DigestVerify in one piece.
    if (!pkey || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) {
        throw UpdateArchiveRefused("the signature cannot be checked");
    }
    // Only 1 means a match; 0 (no match) and negative results (an error) are both refused.
    if (EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signed_->data()), signed_->size(),
                         reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
        throw UpdateArchiveRefused("the archive's signature does not match");
    }
}

namespace {

// `name` as a relative path that stays inside its folder, or none.
std::optional<fs::path> containedPath(const std::string& name) {
    // "./A.app/Contents/" has the parts ".", "A.app", "Contents" and an empty one, and becomes
    // "A.app/Contents". "a/../b" is refused although it would end inside, and a name that comes to
    // nothing, such as "./", gives none too.
    const fs::path path(name);
    if (name.empty() || path.is_absolute() || path.has_root_name()) return std::nullopt;
    fs::path normal;
    for (const auto& part : path) {
        if (part == "..") return std::nullopt;
        if (part == "." || part.empty()) continue;
        normal /= part;
    }
    if (normal.empty()) return std::nullopt;
    return normal;
}

// Whether a link at `entry` (relative) pointing to `target` stays inside.
bool linkStaysInside(const fs::path& entry, const std::string& target) {
    // Counts the depth below the unpack folder, starting at the link's own folder. For a link at
    // "A/B/link" the depth starts at 2: "../../C" goes 1, 0, 1 and passes, "../../../C" reaches -1
    // and is refused. Depth 0 is the unpack folder itself and still counts as inside.
    const fs::path to(target);
    if (target.empty() || to.is_absolute()) return false;
    int depth = 0;
    for (const auto& part : entry.parent_path()) {
        if (!part.empty() && part != ".") ++depth;
    }
    for (const auto& part : to) {
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
    }
    return true;
}

void unpackInto(archive* reader, const fs::path& destination) {
    archive_entry* entry = nullptr;
    int status;
    // Any status but ARCHIVE_OK ends the loop, a warning included; after it only ARCHIVE_EOF
    // counts as a complete archive.
    while ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK) {
        const char* rawName = archive_entry_pathname(entry);
        const auto relative = containedPath(rawName ? rawName : "");
        if (!relative) throw UpdateArchiveRefused(std::string("an entry leaves the archive's folder: ") + (rawName ? rawName : ""));
        const fs::path target = destination / *relative;
        // An archive may list a file without an entry for its folder, or before it.
        fs::create_directories(target.parent_path());
        switch (archive_entry_filetype(entry)) {
            case AE_IFDIR:
                fs::create_directories(target);
                break;
            case AE_IFLNK: {
                const char* link = archive_entry_symlink(entry);
                if (!link || !linkStaysInside(*relative, link)) {
                    throw UpdateArchiveRefused("a link leaves the archive's folder: " + relative->string());
                }
                fs::create_symlink(link, target);
                break;
            }
            case AE_IFREG: {
                // A hard link takes its content from another entry, so it has to be caught before
                // a file is opened for it.
                if (archive_entry_hardlink(entry)) throw UpdateArchiveRefused("hard links are refused");
                std::ofstream out(target, std::ios::binary | std::ios::trunc);
                const void* block = nullptr;
                size_t size = 0;
                la_int64_t offset = 0;
                int read;
                while ((read = archive_read_data_block(reader, &block, &size, &offset)) == ARCHIVE_OK) {
                    // Blocks of a sparse file can leave gaps between them, so each is written at
                    // its own offset and not simply after the last one.
                    out.seekp(offset);
                    out.write(static_cast<const char*>(block), static_cast<std::streamsize>(size));
                }
                if (read != ARCHIVE_EOF || !out) throw UpdateArchiveRefused("the archive is damaged");
                // The mask drops the set-id bits and write access for group and others; 0600 keeps
                // the file readable and writable for its owner. So 0777 becomes 0755, and 0444
                // becomes 0644.
                const auto mode = archive_entry_perm(entry) & 0755;
                fs::permissions(target, static_cast<fs::perms>(mode | 0600), fs::perm_options::replace);
                break;
            }
            default:
                throw UpdateArchiveRefused("an entry is neither file, folder nor link: " + relative->string());
        }
    }
    if (status != ARCHIVE_EOF) throw UpdateArchiveRefused("the archive is damaged");
}

}  // namespace

void unpackUpdateArchive(const fs::path& archive, const fs::path& destination) {
    // The folder must be new because a failure below removes it whole, with whatever it holds.
    if (fs::exists(destination)) throw UpdateArchiveRefused("the unpack folder exists already");
    std::unique_ptr<struct archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_filter_gzip(reader.get());
    if (archive_read_open_filename(reader.get(), archive.c_str(), 64 * 1024) != ARCHIVE_OK) {
        throw UpdateArchiveRefused("the archive cannot be opened");
    }
    fs::create_directories(destination);
    try {
        unpackInto(reader.get(), destination);
    } catch (...) {
        // Removal reports into `ignored`, so that a failed cleanup does not replace the exception
        // that is passed on.
        std::error_code ignored;
        fs::remove_all(destination, ignored);
        throw;
    }
}

}  // namespace platform::services
