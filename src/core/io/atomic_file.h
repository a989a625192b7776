#pragma once
// Every file the program writes goes through here: the data lands in a temporary file in the
// target's folder, is flushed to disk and then renamed over the target, so a failed or cut-off
// write leaves the old file exactly as it was.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantorell::io {

struct WriteResult {
    bool ok = false;
    std::string error;  // why it failed, naming the path
    explicit operator bool() const { return ok; }
};

// Writes `data` to `path` atomically. An existing target keeps its permission bits; a new file
// gets 0666 less the umask. A symbolic link is followed and its target replaced. The parent
// folder must exist.
WriteResult write_file_atomic(const std::filesystem::path& path, std::string_view data);

// Reads a whole file as bytes. Throws std::runtime_error naming the path when it cannot.
std::string read_file(const std::filesystem::path& path);

}  // namespace vantorell::io
