#pragma once

#include <filesystem>
#include <string_view>

namespace platform::foundation {

// The folder every platform location resolves under: $SCRIBORA_HOME when set,
// else ${XDG_DATA_HOME:-$HOME/.local/share}/scribora/home. Created on demand;
// throws std::filesystem::filesystem_error when it cannot be.
std::filesystem::path rootDirectory();

// Replaces `path` with `bytes` so that readers see the old or the new content,
// never a part: a temporary file in the same folder, flushed to disk, renamed
// over the target. An existing file keeps its permissions; a new one gets
// `newFileMode`. Throws std::system_error on failure and leaves the target as
// it was.
void atomicWriteFile(const std::filesystem::path& path, std::string_view bytes,
                     std::filesystem::perms newFileMode = std::filesystem::perms(0644));

}  // namespace platform::foundation
