/*
 * Makes backup copies of files before they are changed, and deletes them again later. Both backup
 * makers build a name from the current Unix seconds plus a counter, then create the file with
 * O_EXCL, so an existing file is never overwritten. A run backup also writes a metadata map next
 * to the copy, under the same stamp. A side backup carries over the original's mode and times.
 * Clearing removes the matching files from the backup folder and then tries to remove the folder,
 * reporting the outcome as a result object instead of throwing.
 */
#include "core/inject/backup_store.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "core/io/atomic_file.h"
#include "core/io/json_file.h"
#include "core/text/time_stamp.h"

namespace vantorell::inject {
namespace fs = std::filesystem;

namespace {

// Number of names tried per backup: the bare stamp first, then the suffixes ".1" to ".999".
constexpr int kMaxNameTries = 1000;

std::string errno_text(int err) { return std::strerror(err); }

// Creates `path` only if nothing stands there, writes `bytes` and flushes them to disk. Returns
// false when the name is taken; throws on any other failure (leaving no partial file behind).
bool create_exclusive(const fs::path& path, std::string_view bytes, mode_t mode) {
    // O_EXCL makes the call fail with EEXIST rather than open a file that appeared after the name
    // was chosen. The mode passed here is reduced by the umask, which is why fchmod sets it again
    // after writing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        throw std::runtime_error("Cannot create " + path.string() + ": " + errno_text(errno));
    }
    // Every failure after creation closes and unlinks the file, so a half-written backup never
    // remains under the name.
    const auto fail = [&](int err) {
        ::close(fd);
        ::unlink(path.c_str());
        throw std::runtime_error("Cannot write " + path.string() + ": " + errno_text(err));
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    // A write may store fewer bytes than asked, so the loop carries on from where it stopped.
    // EINTR retries the same chunk.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, mode) != 0) fail(errno);
    // fsync makes the bytes durable before the caller goes on to change the original file.
    if (::fsync(fd) != 0) fail(errno);
    // A failing close can report a deferred write error, so the file is removed in this case too.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(path.c_str());
        throw std::runtime_error("Cannot write " + path.string() + ": " + errno_text(err));
    }
    return true;
}

std::int64_t now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               text::Clock::now().time_since_epoch())
        .count();
}

// For seconds 500, the stamps tried are "500", "500.1", "500.2" and so on.
std::string counter_suffix(int n) { return n == 0 ? std::string() : "." + std::to_string(n); }

}  // namespace

fs::path make_run_backup(const fs::path& backup_dir, const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    // An error from create_directory is tolerated when the folder exists afterwards anyway, for
    // example when it appeared in between.
    if (!fs::is_directory(backup_dir, ec)) {
        fs::create_directory(backup_dir, ec);
        if (ec && !fs::is_directory(backup_dir)) {
            throw std::runtime_error("Cannot create " + backup_dir.string() + ": " + ec.message());
        }
    }
    // `now` supplies the readable date stored in the metadata. `seconds` names both files and is
    // stored as backup_time.
    const auto now = text::Clock::now();
    const std::int64_t seconds = now_seconds();
    const std::string name = file.filename().string();
    for (int n = 0; n < kMaxNameTries; ++n) {
        const std::string stamp = std::to_string(seconds) + counter_suffix(n);
        const fs::path backup = backup_dir / (name + ".backup." + stamp);
        const fs::path meta = backup_dir / (name + ".backup.meta." + stamp);
        // A taken metadata name is skipped before any copy is made, so the copy and its metadata
        // always share one stamp. symlink_status follows no link, so even a dangling link counts
        // as taken.
        if (fs::exists(fs::symlink_status(meta, ec))) continue;
        if (!create_exclusive(backup, bytes, 0600)) continue;

        io::Json info;
        info["original_file"] = file.string();
        info["backup_time"] = seconds;
        info["backup_size"] = bytes.size();
        info["backup_date"] = text::iso_local(now);
        // If writing the metadata throws, the copy just made is deleted, so no backup is left
        // without its metadata.
        try {
            if (create_exclusive(meta, io::dump_json(info), 0600)) return backup;
        } catch (...) {
            fs::remove(backup, ec);
            throw;
        }
        fs::remove(backup, ec);  // the metadata name was taken meanwhile: try the next one
    }
    throw std::runtime_error("No free backup name for " + name + " in " + backup_dir.string());
}

fs::path make_side_backup(const fs::path& file) {
    struct stat st {};
    // stat supplies the mode and the access and modification times to copy onto the backup. A file
    // that cannot be stat'ed throws before anything is read.
    if (::stat(file.c_str(), &st) != 0) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + errno_text(errno));
    }
    const std::string bytes = io::read_file(file);
    const std::string base = file.string() + ".backup.simple." + std::to_string(now_seconds());
    for (int n = 0; n < kMaxNameTries; ++n) {
        const fs::path backup = base + counter_suffix(n);
        // Only the permission bits (07777) of st_mode are used; the file-type bits are dropped.
        if (!create_exclusive(backup, bytes, st.st_mode & 07777)) continue;
        // Both times are copied with nanosecond precision. A failure of utimensat is ignored, and
        // the backup is still returned.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, backup.c_str(), times, 0);
        return backup;
    }
    throw std::runtime_error("No free backup name for " + file.string());
}

nlohmann::ordered_json to_json(const BackupClearResult& result) {
    nlohmann::ordered_json out;
    // success is always written; message and error appear only when set.
    out["success"] = result.success;
    if (result.message) out["message"] = *result.message;
    if (result.error) out["error"] = *result.error;
    return out;
}

BackupClearResult clear_backup_folder(const fs::path& backup_dir) {
    BackupClearResult result;
    try {
        // A missing folder counts as success and sets no error.
        if (!fs::exists(backup_dir)) {
            result.success = true;
            result.message = "There is no backup folder";
            return result;
        }
        // Two passes run in order, so a name matching both patterns is removed in the first pass.
        // With FNM_PERIOD, names starting with a dot never match, because the leading '*' cannot
        // match a leading period.
        for (const char* pattern : {"*.backup.*", "*.meta.*"}) {
            std::vector<fs::path> matching;
            if (fs::is_directory(backup_dir)) {
                for (const auto& entry : fs::directory_iterator(backup_dir)) {
                    const std::string name = entry.path().filename().string();
                    if (::fnmatch(pattern, name.c_str(), FNM_PERIOD) == 0) {
                        matching.push_back(entry.path());
                    }
                }
            }
            for (const auto& path : matching) {
                std::error_code ec;
                // Matching subdirectories are left in place. A failed remove is ignored for that
                // one entry.
                if (fs::is_directory(fs::symlink_status(path, ec))) continue;
                fs::remove(path, ec);  // one file that will not go does not stop the others
            }
        }
        // A folder still holding other entries stays, and the call still reports success. Both
        // ENOTEMPTY and EEXIST are accepted as meaning "not empty". A backup_dir that is not a
        // folder makes rmdir fail with another errno, which leads to the error result.
        if (::rmdir(backup_dir.c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST) {
            throw std::runtime_error(backup_dir.string() + ": " + errno_text(errno));
        }
        result.success = true;
        result.message = "All backups were deleted";
    } catch (const std::exception& e) {
        // On any exception the result is reset, so success is false, no message remains and only
        // the error text is set.
        result = BackupClearResult{};
        result.error = std::string("Error in deleting backups: ") + e.what();
    }
    return result;
}

}  // namespace vantorell::inject
