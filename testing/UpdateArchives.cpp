/*
 * Makes the material for update tests: Ed25519 keys with base64 signatures, and tar archives built
 * in memory. Both archive functions go through writeTar(), which owns the libarchive writer and
 * passes a callback for adding single entries; one feeds it a given list, the other walks a folder
 * on disk.
 */
#include "testing/UpdateArchives.hpp"

#include "platform/foundation/Base64.hpp"
#include "testing/FileContents.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <fstream>
#include <iterator>

namespace test_support {

namespace fs = std::filesystem;

struct UpdateSigningKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

// Each object generates a new key pair, so a signature from one does not verify with the public
// key of another. Keygen allocates the key into the null pkey, which Key then frees.
UpdateSigningKey::UpdateSigningKey() : key_(std::make_unique<Key>()) {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_keygen(context, &key_->pkey);
    EVP_PKEY_CTX_free(context);
}

UpdateSigningKey::~UpdateSigningKey() = default;

std::string UpdateSigningKey::publicKey() const {
    // A raw Ed25519 public key is 32 bytes; size goes in as the capacity and comes back as the
    // length.
    unsigned char raw[32];
    size_t size = sizeof raw;
    EVP_PKEY_get_raw_public_key(key_->pkey, raw, &size);
    return platform::foundation::base64Encode(std::string_view(reinterpret_cast<const char*>(raw), size));
}

std::string UpdateSigningKey::sign(const std::string& bytes) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // The digest stays null because Ed25519 does its own hashing. For the same reason the message
    // is signed in one EVP_DigestSign call rather than by updates.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_->pkey);
    unsigned char signature[64];
    size_t size = sizeof signature;
    EVP_DigestSign(context, signature, &size, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EVP_MD_CTX_free(context);
    return platform::foundation::base64Encode(std::string_view(reinterpret_cast<const char*>(signature), size));
}

namespace {

int collect(archive*, void* client, const void* buffer, size_t length) {
    static_cast<std::string*>(client)->append(static_cast<const char*>(buffer), length);
    // libarchive takes the return value as the number of bytes consumed, so the full length
    // reports a complete write.
    return static_cast<int>(length);
}
la_ssize_t collectBytes(archive* a, void* client, const void* buffer, size_t length) {
    return collect(a, client, buffer, length);
}

template <class AddEntries>
std::string writeTar(AddEntries&& add) {
    std::string bytes;
    archive* writer = archive_write_new();
    archive_write_set_format_pax_restricted(writer);
    // A last block size of 1 keeps libarchive from padding the final block up to its full block
    // size.
    archive_write_set_bytes_in_last_block(writer, 1);
    // The writer appends to bytes through the callback, so the string must stay in place until the
    // writer is closed.
    archive_write_open(writer, &bytes, nullptr, collectBytes, nullptr);
    add([writer](const std::string& name, const std::string& contents, const std::optional<std::string>& link,
                 bool directory, unsigned mode) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        // A link target wins over the directory flag, and contents are ignored for both kinds.
        if (link) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, link->c_str());
        } else if (directory) {
            archive_entry_set_filetype(entry, AE_IFDIR);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            // The size goes into the header, so it must be set before the header is written.
            archive_entry_set_size(entry, static_cast<la_int64_t>(contents.size()));
        }
        archive_entry_set_perm(entry, mode);
        archive_write_header(writer, entry);
        if (!link && !directory) archive_write_data(writer, contents.data(), contents.size());
        archive_entry_free(entry);
    });
    // Closing writes the end-of-archive marker and flushes the rest; before that, bytes is
    // incomplete.
    archive_write_close(writer);
    archive_write_free(writer);
    return bytes;
}

}  // namespace

std::string tarArchive(const std::vector<UpdateArchiveEntry>& entries) {
    return writeTar([&](const auto& write) {
        // Entries become links or regular files with mode 0644; parent folders get no entries of
        // their own.
        for (const auto& entry : entries) write(entry.name, entry.contents, entry.linkTarget, false, 0644);
    });
}

std::string tarArchiveOf(const fs::path& folder) {
    return writeTar([&](const auto& write) {
        // The folder's own name heads the archive: for /tmp/Demo.app the first entry is Demo.app.
        // The path must not end in a slash, or filename() is empty.
        const std::string top = folder.filename().string();
        write(top, "", std::nullopt, true, 0755);
        for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
            const auto name = top + "/" + fs::relative(it->path(), folder).string();
            // Does not follow links, so a link to a folder takes the link branch, not the
            // directory one.
            const auto status = it->symlink_status();
            if (fs::is_symlink(status)) {
                write(name, "", fs::read_symlink(it->path()).string(), false, 0755);
            } else if (fs::is_directory(status)) {
                write(name, "", std::nullopt, true, 0755);
            } else {
                const std::string contents = readFile(it->path());
                // Keeps the nine permission bits, so an executable with 0755 stays executable in
                // the archive.
                const auto perms = static_cast<unsigned>(fs::status(it->path()).permissions()) & 0777;
                write(name, contents, std::nullopt, false, perms);
            }
        }
    });
}

}  // namespace test_support
