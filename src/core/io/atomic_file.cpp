/*
 * Writes a file by creating a hidden temporary beside the target with mkstemp and writing every
 * byte to it. It gives the temporary the old file's owner and mode, or 0666 less the umask, then
 * flushes, closes and renames it over the target and flushes the folder. Any failure before the
 * rename removes the temporary and returns the error text, leaving the target untouched. read_file
 * loads a whole file in binary mode and throws on failure.
 */
#include "core/io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vantorell::io {
namespace fs = std::filesystem;

namespace {

std::string errno_text(int err) { return std::strerror(err); }

mode_t current_umask() {
    // Reading the umask without changing it: /proc has it; fall back to the common value.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            // The line reads like "Umask:\t0022"; stoul skips the tab and parses in base 8, giving
            // 022.
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    return 022;
}

fs::path resolve_target(const fs::path& path) {
    std::error_code ec;
    // Only a link is resolved: weakly_canonical follows the whole chain, so the rename replaces
    // the final file and the link itself stays. If resolving fails, the given path is written.
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) return resolved;
    }
    return path;
}

bool write_all(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    // write may take fewer bytes than asked, so it loops. EINTR retries, and any other error
    // returns false with errno left for the caller.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void sync_folder(const fs::path& folder) {
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace

WriteResult write_file_atomic(const fs::path& path, std::string_view data) {
    const fs::path target = resolve_target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    // Example: umask 022 gives 0644. An existing target keeps all of its mode bits, special bits
    // included.
    mode_t mode = 0666 & ~current_umask();
    struct stat st {};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed) {
        if (S_ISDIR(st.st_mode)) return {false, "Cannot write " + target.string() + ": it is a folder"};
        mode = st.st_mode & 07777;
    }

    // The temporary lives in the target's folder so the rename stays within one file system, where
    // it replaces the target in one step; mkstemp fills in the six X's.
    std::string tmpl = (folder / ("." + target.filename().string() + ".tmpXXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        return {false, "Cannot write " + target.string() + ": " + errno_text(errno)};
    }
    // The error is passed in already read, so close and unlink cannot change the errno that gets
    // reported.
    const auto fail = [&](int err) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        return WriteResult{false, "Cannot write " + target.string() + ": " + errno_text(err)};
    };
    if (!write_all(fd, data)) return fail(errno);
    // The replacement keeps the old file's owner where we may set it (a run as root must not
    // take the user's files over); an unprivileged run cannot and keeps its own.
    if (existed && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
        (void)::fchown(fd, st.st_uid, st.st_gid);
    }
    if (::fchmod(fd, mode) != 0) return fail(errno);
    // The data reaches the disk before the name points at it, so a crash after the rename cannot
    // leave an empty or partial target.
    if (::fsync(fd) != 0) return fail(errno);
    // Handled apart from fail because the descriptor is already released and must not be closed
    // twice.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpl.c_str());
        return {false, "Cannot write " + target.string() + ": " + errno_text(err)};
    }
    if (::rename(tmpl.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmpl.c_str());
        return {false, "Cannot write " + target.string() + ": " + errno_text(err)};
    }
    // Makes the rename itself durable. A folder that cannot be opened is skipped, and the write
    // still succeeds.
    sync_folder(folder);
    return {true, {}};
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string() + ": " + errno_text(errno));
    std::ostringstream buf;
    buf << in.rdbuf();
    // bad() marks a read error partway through. An empty file is not an error and gives an empty
    // string.
    if (in.bad()) throw std::runtime_error("Cannot read " + path.string());
    return std::move(buf).str();
}

}  // namespace vantorell::io
