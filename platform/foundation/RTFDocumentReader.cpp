/*
 * Turns RTF into an attributed string by way of HTML made by the external unrtf program. The bytes
 * are checked for the RTF signature, written to a private temporary file and converted by the
 * runner, whose output goes to attributedStringFromHTML. A failed check, write or conversion
 * yields none.
 */
#include "platform/foundation/AttributedDocument.hpp"

#include "platform/foundation/FileDescriptor.hpp"
#include "platform/foundation/ProcessRunner.hpp"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform::foundation {

namespace {

bool looksLikeRTF(std::string_view data) {
    std::size_t start = 0;
    while (start < data.size() && std::isspace(static_cast<unsigned char>(data[start]))) ++start;
    // start is at most the size, so substr cannot throw; blank input compares an empty view and is
    // refused.
    return data.substr(start, 5) == "{\\rtf";
}

// A file only this user can read, removed when it goes out of scope.
class PrivateRTFFile {
public:
    explicit PrivateRTFFile(std::string_view data) {
        std::string pattern = (std::filesystem::temp_directory_path() / "scribora-rtf-XXXXXX").string();
        FileDescriptor fd(::mkstemp(pattern.data()));  // mode 0600
        if (!fd.isValid()) return;
        // Set only once the file exists. An empty path is how the constructor reports failure,
        // since it does not throw for a failed create or write.
        path_ = pattern;
        std::size_t written = 0;
        while (written < data.size()) {
            // write may take fewer bytes than offered, so the loop continues from what was
            // accepted.
            const ssize_t n = ::write(fd.get(), data.data() + written, data.size() - written);
            if (n <= 0) {
                path_.clear();
                std::filesystem::remove(pattern);
                return;
            }
            written += std::size_t(n);
        }
    }
    ~PrivateRTFFile() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove(path_, ignored);
    }
    PrivateRTFFile(const PrivateRTFFile&) = delete;
    PrivateRTFFile& operator=(const PrivateRTFFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

std::optional<AttributedString> attributedStringFromRTF(std::string_view rtf) {
    return attributedStringFromRTF(rtf, ProcessRunner::shared());
}

std::optional<AttributedString> attributedStringFromRTF(std::string_view rtf, ProcessRunner& runner) {
    // The converter takes any text as a document; only RTF is one here.
    if (!looksLikeRTF(rtf)) return std::nullopt;
    // Must stay in scope until the converter has finished, because its destructor deletes the
    // input.
    const PrivateRTFFile file(rtf);
    if (file.path().empty()) return std::nullopt;
    ProcessResult result;
    try {
        result = runner.run({"unrtf", {"--html", file.path().string()}});
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    // A successful exit is not enough: the output must also contain an HTML element.
    if (!result.succeeded() || result.standardOutput.find("<html") == std::string::npos) return std::nullopt;
    return attributedStringFromHTML(result.standardOutput);
}

}  // namespace platform::foundation
