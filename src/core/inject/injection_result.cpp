/*
 * Turns run results into ordered maps for display, and builds the two error forms. A result
 * without `results` counts is written in the error form. Otherwise the counts become a nested map,
 * and the per-file lists and warnings are written both inside it and again at the top level. The
 * two builders fill the summary so that every record counts as a failed translation.
 */
#include "core/inject/injection_result.h"

namespace vantorell::inject {

Json to_json(const FailedFile& failed) {
    Json out;
    out["file"] = failed.file;
    out["reason"] = failed.reason;
    // error_code, translations_count and traceback are written only when set.
    if (failed.error_code) out["error_code"] = *failed.error_code;
    if (failed.translations_count) out["translations_count"] = *failed.translations_count;
    if (failed.traceback) out["traceback"] = *failed.traceback;
    return out;
}

Json to_json(const FileDetail& detail) {
    Json out;
    out["file"] = detail.file;
    out["full_path"] = detail.full_path;
    out["changes"] = detail.changes;
    out["status"] = detail.status;
    // A simple-retry detail always carries a message key (empty when unset) and the fixed method
    // "simple_inject". It leaves out both lists, even if they hold entries.
    if (detail.simple) {
        out["message"] = detail.message.value_or("");
        out["method"] = "simple_inject";
        return out;
    }
    // The lists start as explicit arrays so that an empty list prints as [] rather than null.
    Json failed = Json::array();
    for (const auto& ref : detail.failed_translations) {
        failed.push_back(Json{{"id", ref.id}, {"text", ref.text}});
    }
    out["failed_translations"] = std::move(failed);
    Json log = Json::array();
    for (const auto& entry : detail.changes_log) {
        log.push_back(Json{{"method", entry.method}, {"id", entry.id}, {"text", entry.text}});
    }
    out["changes_log"] = std::move(log);
    return out;
}

Json to_json(const RunSummary& summary) {
    Json out;
    out["total_files"] = summary.total_files;
    out["successful"] = summary.successful;
    out["failed"] = summary.failed;
    out["total_changes"] = summary.total_changes;
    out["total_translations"] = summary.total_translations;
    out["successful_translations"] = summary.successful_translations;
    out["failed_translations"] = summary.failed_translations;
    if (summary.execution_time) out["execution_time"] = *summary.execution_time;
    return out;
}

namespace {

// Works for any element type with a to_json overload above; here that means FailedFile and
// FileDetail.
template <typename T>
Json list_json(const std::vector<T>& items) {
    Json out = Json::array();
    for (const auto& item : items) out.push_back(to_json(item));
    return out;
}

}  // namespace

Json to_json(const InjectionRunResult& result) {
    Json out;
    out["success"] = result.success;
    // Each list is converted once and then copied into every place it appears.
    const Json details = list_json(result.details);
    const Json failed = list_json(result.failed_files);
    const Json successful = result.successful_files;
    const Json warnings = result.warnings;
    // The error form writes, in order: error, error_code, summary, failed_files, successful_files
    // and details. It leaves out the counts, warnings, message and execution_time.
    if (result.is_error_form()) {
        out["error"] = result.error.value_or("");
        // A missing error or code prints as an empty string rather than being left out.
        out["error_code"] = result.error_code.value_or("");
        out["summary"] = to_json(result.summary);
        out["failed_files"] = failed;
        out["successful_files"] = successful;
        out["details"] = details;
        return out;
    }
    if (result.error) out["error"] = *result.error;
    if (result.error_code) out["error_code"] = *result.error_code;
    // Dereferencing is valid here because is_error_form returned false, so `results` holds a
    // value.
    const RunCounts& counts = *result.results;
    Json run;
    run["total_files"] = counts.total_files;
    run["processed"] = counts.processed;
    run["successful"] = counts.successful;
    run["failed"] = counts.failed;
    run["total_changes"] = counts.total_changes;
    run["details"] = details;
    run["failed_files"] = failed;
    run["successful_files"] = successful;
    run["warnings"] = warnings;
    out["results"] = std::move(run);
    out["summary"] = to_json(result.summary);
    out["failed_files"] = failed;
    out["successful_files"] = successful;
    out["warnings"] = warnings;
    // A missing execution time prints as 0.0 and a missing message as an empty string.
    out["execution_time"] = result.execution_time.value_or(0.0);
    out["message"] = result.message.value_or("");
    out["details"] = details;
    // The stopped key is written only when it is true.
    if (result.stopped) out["stopped"] = true;
    return out;
}

std::string run_message(std::size_t successful, std::size_t failed) {
    // Example: (3, 1) gives "✅ 3 Successful file, ❌ 1 File failed".
    return "✅ " + std::to_string(successful) + " Successful file, ❌ " + std::to_string(failed) +
           " File failed";
}

InjectionRunResult missing_project_result(const std::string& project_path,
                                          std::size_t record_count) {
    InjectionRunResult result;
    result.error = "The project does not exist";
    result.error_code = "PROJECT_NOT_FOUND";
    // The missing project counts as one failed file, and every record as a failed translation. The
    // summary's execution time is set to 0.0, unlike in the safe-run error form.
    result.summary.failed = 1;
    result.summary.total_translations = record_count;
    result.summary.failed_translations = record_count;
    result.summary.execution_time = 0.0;
    // This failed-file entry has no error code; the code is set only on the result.
    result.failed_files.push_back(FailedFile{project_path, "The project does not exist", {}, {}, {}});
    return result;
}

InjectionRunResult safe_run_error_result(const std::string& project_path,
                                         std::size_t record_count, const std::string& error) {
    InjectionRunResult result;
    result.error = "Error in safe injection: " + error;
    // The result's error carries a prefix, while the failed-file entry keeps the raw text with the
    // EXCEPTION code. summary.execution_time stays unset, so the summary omits it.
    result.error_code = "SAFE_INJECTION_ERROR";
    result.summary.failed = 1;
    result.summary.total_translations = record_count;
    result.summary.failed_translations = record_count;
    result.failed_files.push_back(FailedFile{project_path, error, kException, {}, {}});
    return result;
}

}  // namespace vantorell::inject
