#pragma once
// The result of a direct-text injection run, in the shapes the results window and the reports
// read: a normal form and two error forms, with their failed-file and per-file records.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vantorell::inject {

using Json = nlohmann::ordered_json;

// Error codes of a failed file.
inline constexpr const char* kFileNotFound = "FILE_NOT_FOUND";
inline constexpr const char* kEncodingError = "ENCODING_ERROR";
inline constexpr const char* kException = "EXCEPTION";
inline constexpr const char* kOutsideProject = "OUTSIDE_PROJECT";
inline constexpr const char* kBackupFailed = "BACKUP_FAILED";

struct FailedFile {
    std::string file;
    std::string reason;
    std::optional<std::string> error_code;
    std::optional<std::size_t> translations_count;
    std::optional<std::vector<std::string>> traceback;
};

struct RecordRef {  // one entry of a file's failed translations
    Json id;
    std::string text;  // the first 50 characters
};

struct ChangeLogEntry {
    std::string method;  // "span", "line", "context" or "fallback"
    Json id;
    std::string text;  // the first 40 characters
};

struct FileDetail {
    std::string file;  // base name
    std::string full_path;
    std::size_t changes = 0;
    std::string status;  // "success", "no_changes" or "success_simple"
    // A smart-run detail has these two lists; a detail of the simple retry has a message.
    std::vector<RecordRef> failed_translations;
    std::vector<ChangeLogEntry> changes_log;
    std::optional<std::string> message;
    bool simple = false;
};

struct RunCounts {
    std::size_t total_files = 0;
    std::size_t processed = 0;
    std::size_t successful = 0;
    std::size_t failed = 0;
    std::size_t total_changes = 0;
};

struct RunSummary {
    std::size_t total_files = 0;
    std::size_t successful = 0;
    std::size_t failed = 0;
    std::size_t total_changes = 0;
    std::size_t total_translations = 0;
    std::size_t successful_translations = 0;
    std::size_t failed_translations = 0;
    std::optional<double> execution_time;  // absent in the safe-run error form
};

struct InjectionRunResult {
    bool success = false;
    std::optional<std::string> error;       // error forms only
    std::optional<std::string> error_code;  // error forms only
    std::optional<RunCounts> results;       // normal form only
    RunSummary summary;
    std::vector<FailedFile> failed_files;
    std::vector<std::string> successful_files;
    std::vector<std::string> warnings;
    std::optional<double> execution_time;  // normal form only
    std::optional<std::string> message;    // normal form only
    std::vector<FileDetail> details;
    bool stopped = false;  // asked to stop: the files after the last one handled were not touched

    bool is_error_form() const { return !results.has_value(); }
};

Json to_json(const FailedFile& failed);
Json to_json(const FileDetail& detail);
Json to_json(const RunSummary& summary);
// The map in the documented key order; the lists under `results` repeat the top-level ones.
Json to_json(const InjectionRunResult& result);

// "✅ {successful} Successful file, ❌ {failed} File failed"
std::string run_message(std::size_t successful, std::size_t failed);

// The error form of a run on a project folder that does not exist.
InjectionRunResult missing_project_result(const std::string& project_path,
                                          std::size_t record_count);
// The error form of a safe run that failed itself.
InjectionRunResult safe_run_error_result(const std::string& project_path,
                                         std::size_t record_count, const std::string& error);

}  // namespace vantorell::inject
