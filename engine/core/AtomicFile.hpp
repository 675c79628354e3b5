#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

// The whole file as bytes, for a caller about to replace it (see writeFileAtomically); empty when there
// is no file yet. Anything else that keeps it from being read (a folder in its place, no permission) is
// an error with the reason alone: a caller must not then overwrite what it could not read.
std::expected<std::string, std::string> readFileIfPresent(const std::filesystem::path& path);

// How far the new contents are pushed towards the disk before they take the file's name.
enum class FileSync {
    // Written and closed: other processes see the whole file at once. Enough for a cache that is made
    // again when it is lost.
    Written,
    // Also on the disk (fsync) before the rename: a power cut leaves the old file or the new one, never an
    // empty one. For what the player cannot make again (settings, records).
    OnDisk,
};

// Replaces the file at `path` with `contents`: written whole under a temporary name in the same folder
// (a rename only replaces atomically within one file system), then renamed over the old file. A reader,
// another process writing the same file or a crash sees the old file or the new one, never a mix. The
// folder is created when it is missing; a file that is there keeps its permissions, and a symbolic link
// keeps pointing where it did (the file it names is replaced). On failure the old file is untouched, no
// temporary file is left, and the error is the reason alone (the caller names the file).
std::expected<void, std::string> writeFileAtomically(const std::filesystem::path& path,
                                                     std::string_view contents,
                                                     FileSync sync = FileSync::Written);

} // namespace vesk
