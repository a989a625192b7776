#pragma once
// Backups of project files taken by the injector. A backup never replaces an existing file:
// each gets a fresh name, created exclusively.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vantorell::inject {

// Copies `bytes` (the file's content as read) into `backup_dir` as
// "<name>.backup.<seconds>" with its metadata "<name>.backup.meta.<seconds>" (a counter is
// appended when the names are taken). The folder is created when missing. Returns the backup's
// path; throws std::runtime_error when no backup could be made.
std::filesystem::path make_run_backup(const std::filesystem::path& backup_dir,
                                      const std::filesystem::path& file, std::string_view bytes);

// Copies the file's bytes, mode and times to "<file>.backup.simple.<seconds>" beside it (with a
// counter when that name is taken). Returns the backup's path; throws std::runtime_error.
std::filesystem::path make_side_backup(const std::filesystem::path& file);

struct BackupClearResult {
    bool success = false;
    std::optional<std::string> message;
    std::optional<std::string> error;
};
nlohmann::ordered_json to_json(const BackupClearResult& result);

// Deletes the files "*.backup.*", then "*.meta.*", directly in `backup_dir`, then the folder
// itself when it is empty.
BackupClearResult clear_backup_folder(const std::filesystem::path& backup_dir);

}  // namespace vantorell::inject
