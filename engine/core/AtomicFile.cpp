#include "core/AtomicFile.hpp"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

namespace fs = std::filesystem;

namespace {

// A name no other process (parallel test runs, a second game) and no other thread writes at the same
// time.
fs::path temporaryPath(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return fs::path(fmt::format("{}.{}-{}.tmp", target.string(), ::getpid(), counter++));
}

// A link to the player's file (dotfiles kept in one folder and linked) must stay a link: the rename goes
// to the file it names.
fs::path resolveLinks(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) {
        return path;
    }
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

std::string errnoText() {
    return std::strerror(errno);
}

// Writes every byte, retrying short writes and interrupted calls.
bool writeAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::expected<std::string, std::string> readFileIfPresent(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return std::string{};
    }
    if (error) {
        return std::unexpected(error.message());
    }
    if (status.type() != fs::file_type::regular) {
        return std::unexpected(std::string("not a regular file"));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::unexpected(errnoText());
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::unexpected(std::string("read error"));
    }
    return text;
}

std::expected<void, std::string> writeFileAtomically(const fs::path& path, std::string_view contents,
                                                     FileSync sync) {
    const fs::path target = resolveLinks(path);
    // The user's folders do not exist before the first save.
    if (std::error_code created; target.has_parent_path()) {
        fs::create_directories(target.parent_path(), created);
        if (created) {
            return std::unexpected(created.message());
        }
    }
    const fs::path temporary = temporaryPath(target);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return std::unexpected(errnoText());
    }
    const auto fail = [&](std::string reason) -> std::expected<void, std::string> {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return std::unexpected(std::move(reason));
    };
    // The player may have made the file private; the new one must not be readable by others.
    if (struct stat old{}; ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
                           ::fchmod(descriptor, old.st_mode & 07777) != 0) {
        return fail(errnoText());
    }
    if (!writeAll(descriptor, contents)) {
        return fail(errnoText());
    }
    if (sync == FileSync::OnDisk && ::fsync(descriptor) != 0) {
        return fail(errnoText());
    }
    // Some file systems (network ones) report a failed write only when the file is closed.
    if (::close(descriptor) != 0) {
        const std::string reason = errnoText();
        ::unlink(temporary.c_str());
        return std::unexpected(reason);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string reason = errnoText();
        ::unlink(temporary.c_str());
        return std::unexpected(reason);
    }
    if (sync == FileSync::OnDisk) {
        // The rename itself is an entry of the folder: on the disk once the folder is.
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        if (const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            folderDescriptor >= 0) {
            ::fsync(folderDescriptor);
            ::close(folderDescriptor);
        }
    }
    return {};
}

} // namespace vesk
