/*
 * Runs translation injection over a project, one file at a time. Records are grouped by normalised
 * path. For each file, the run checks that it exists, lies inside the project and is valid UTF-8.
 * It places the translated records with `place_translations`, renders the edits and writes them
 * through the shared `RunWriter` only when the bytes change. Per-file outcomes go into a
 * `RunState`, whose counts fill the summary at the end. `safe_run` performs the same pass, then
 * retries failed files whose error code is in a fixed set with `simple_inject`, adjusting the
 * summary for each recovered file. Both runs first drop duplicate ids and return
 * `missing_project_result` when the project folder is not a directory.
 */
#include "core/inject/project_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <unordered_map>

#include "core/inject/project_paths.h"
#include "core/inject/simple_injection.h"
#include "core/inject/source_file.h"
#include "core/inject/translation_placement.h"
#include "core/io/atomic_file.h"
#include "core/text/utf8.h"

namespace vantorell::inject {
namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

// The records for one normalised path, in the order they appeared in the input.
struct FileGroup {
    fs::path path;
    std::vector<InjectionRecord> records;
};

// Tallies kept during the pass. `counts` is copied into `result.results` and the summary only
// after the loop ends.
struct RunState {
    InjectionRunResult result;
    RunCounts counts;
};

// Each call adds exactly one failed-file entry and one to the failed count.
void fail_file(RunState& state, FailedFile failed) {
    ++state.counts.failed;
    state.result.failed_files.push_back(std::move(failed));
}

// One file of the smart run. Every way it can fail before its write leaves it untouched.
void inject_file(const FileGroup& group, const fs::path& root, RunWriter& writer, RunState& state) {
    const std::string full = group.path.string();
    const std::size_t count = group.records.size();
    try {
        std::error_code ec;
        // The error_code overload makes an unreadable location count as missing instead of
        // throwing.
        if (!fs::exists(group.path, ec)) {
            fail_file(state, FailedFile{full, "The file does not exist", kFileNotFound, count, {}});
            return;
        }
        // `resolve_inside` can throw `filesystem_error`. The `std::exception` handler below turns
        // that into a `kException` entry.
        const fs::path real = resolve_inside(group.path, root);
        if (real.empty()) {
            fail_file(state, FailedFile{full, kOutsideProjectReason, kOutsideProject, count, {}});
            return;
        }
        // Throwing here routes a directory to the generic exception entry, which carries the file
        // and message detail lines.
        if (fs::is_directory(real)) throw std::runtime_error("Is a directory: " + full);
        const std::string raw = io::read_file(real);
        if (!text::is_valid_utf8(raw)) {
            fail_file(state, FailedFile{full, "File encoding error (UTF-8 is not supported)",
                                        kEncodingError, count, {}});
            return;
        }

        // Only records with a translation reach placement. Their count, not the full group size,
        // goes into the "No injection was done" entry.
        std::vector<InjectionRecord> translated;
        for (const auto& record : group.records) {
            if (has_translation(record)) translated.push_back(record);
        }
        const std::size_t translated_count = translated.size();
        const SourceFile source(raw);
        PlacementResult placed = place_translations(source, std::move(translated));
        // The writer is called only when there are edits and the rendered bytes differ, so a file
        // whose rendering equals its original is never rewritten.
        if (!placed.edits.empty()) {
            const std::string bytes = source.render(placed.edits);
            if (bytes != raw) writer.write(real, raw, bytes);
        }

        // `processed` counts every file that got this far. A file with zero changes appears in
        // `details` as "no_changes" and also in `failed_files` with no error code.
        ++state.counts.processed;
        FileDetail detail;
        detail.file = group.path.filename().string();
        detail.full_path = full;
        detail.changes = placed.changes;
        detail.status = placed.changes > 0 ? "success" : "no_changes";
        detail.failed_translations = std::move(placed.failed_translations);
        detail.changes_log = std::move(placed.changes_log);
        state.result.details.push_back(std::move(detail));
        if (placed.changes > 0) {
            ++state.counts.successful;
            state.counts.total_changes += placed.changes;
            state.result.successful_files.push_back(full);
        } else {
            fail_file(state, FailedFile{full, "No injection was done", std::nullopt, translated_count, {}});
        }
    } catch (const InjectFailure& e) {
        fail_file(state, FailedFile{full, e.what(), e.code(), count, {}});
    } catch (const std::exception& e) {
        // Any other exception gets `kException`, no translation count, and two detail lines: the
        // quoted path and the message.
        fail_file(state, FailedFile{full, e.what(), kException, std::nullopt,
                                    std::vector<std::string>{"File \"" + full + "\"", e.what()}});
    }
}

// Groups are ordered by the first appearance of each path. A record without a file yields a
// warning built from the start of its text (`cp_left` with 40) and joins no group.
std::vector<FileGroup> group_by_file(const std::vector<InjectionRecord>& records,
                                     const fs::path& root, std::vector<std::string>& warnings) {
    std::vector<FileGroup> groups;
    std::unordered_map<std::string, std::size_t> index;
    for (const auto& record : records) {
        if (record.file.empty()) {
            warnings.push_back("Translation without file: " + text::cp_left(record.text, 40));
            continue;
        }
        const fs::path path = full_path_of(record.file, root);
        // `try_emplace` keeps the first index for a path, so "a.py" and "./a.py" fall into one
        // group.
        const auto [it, added] = index.try_emplace(path.string(), groups.size());
        if (added) groups.push_back(FileGroup{path, {}});
        groups[it->second].records.push_back(record);
    }
    return groups;
}

// Rounds to hundredths. For example, 1.236 s gives 123.6, which rounds to 124, giving 1.24.
double round2(double seconds) { return std::round(seconds * 100.0) / 100.0; }

InjectionRunResult smart_pass(const fs::path& root, const std::vector<InjectionRecord>& records,
                              const RunControl& control, RunWriter& writer,
                              SteadyClock::time_point started) {
    RunState state;
    InjectionRunResult& result = state.result;
    const std::vector<FileGroup> groups = group_by_file(records, root, result.warnings);
    // Counts groups, not records. Files skipped after a stop are still included.
    state.counts.total_files = groups.size();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Stop is checked only between files, so a file already started always finishes.
        if (control.stop_requested()) {
            result.stopped = true;
            break;
        }
        if (control.on_file) {
            try {
                control.on_file(FileProgress{i + 1, groups.size(), groups[i].path.string()});
            } catch (...) {
                // A failing progress display must not stop the run halfway.
            }
        }
        inject_file(groups[i], root, writer, state);
    }

    const double elapsed =
        round2(std::chrono::duration<double>(SteadyClock::now() - started).count());
    const RunCounts& counts = state.counts;
    result.results = counts;
    RunSummary& summary = result.summary;
    summary.total_files = counts.total_files;
    summary.successful = counts.successful;
    summary.failed = counts.failed;
    summary.total_changes = counts.total_changes;
    summary.total_translations = records.size();
    // Changes are counted as successful translations. `failed_translations` is records minus
    // changes, floored at 0: 10 records with 7 changes give 3, and 5 records with 8 changes give
    // 0. `total_translations` also counts records that lacked a file or a translation.
    summary.successful_translations = counts.total_changes;
    summary.failed_translations =
        records.size() > counts.total_changes ? records.size() - counts.total_changes : 0;
    summary.execution_time = elapsed;
    // True when any file succeeded or none failed, so an empty record list reports success with
    // zero files.
    result.success = counts.successful > 0 || counts.failed == 0;
    result.execution_time = elapsed;
    result.message = run_message(summary.successful, summary.failed);
    return result;
}

// Only these four codes are retried. An entry without a code, such as a file with no changes,
// never is.
bool retried_code(const std::optional<std::string>& code) {
    static const std::set<std::string> kCodes = {"VALIDATION_FAILED", "PERMISSION_DENIED_WRITE",
                                                 kEncodingError, "UNKNOWN_ERROR"};
    return code && kCodes.count(*code) > 0;
}

struct Prepared {
    fs::path root;
    fs::path real_root;
};

// `root` is the lexical path used to group records. `real_root`, with links resolved, goes to the
// writer and falls back to `root` when resolution fails.
std::optional<Prepared> prepare(const std::string& project_path) {
    std::error_code ec;
    if (project_path.empty() || !fs::is_directory(project_path, ec)) return std::nullopt;
    Prepared p;
    p.root = project_root(project_path);
    p.real_root = fs::weakly_canonical(p.root, ec);
    if (ec) p.real_root = p.root;
    return p;
}

}  // namespace

// Ids are compared by their `dump()` text. Null ids skip the set entirely, so every id-less record
// survives.
std::vector<InjectionRecord> unique_by_id(std::vector<InjectionRecord> records) {
    std::set<std::string> seen;
    std::vector<InjectionRecord> out;
    out.reserve(records.size());
    for (auto& record : records) {
        if (!record.id.is_null() && !seen.insert(record.id.dump()).second) continue;
        out.push_back(std::move(record));
    }
    return out;
}

InjectionRunResult smart_run(const std::string& project_path, std::vector<InjectionRecord> records,
                             const RunSettings& settings) {
    const auto started = SteadyClock::now();
    records = unique_by_id(std::move(records));
    const auto prepared = prepare(project_path);
    if (!prepared) return missing_project_result(project_path, records.size());
    RunWriter writer(settings.backup_dir, prepared->real_root, settings.write);
    return smart_pass(prepared->root, records, settings.control, writer, started);
}

InjectionRunResult safe_run(const std::string& project_path, std::vector<InjectionRecord> records,
                            const RunSettings& settings) {
    const auto started = SteadyClock::now();
    records = unique_by_id(std::move(records));
    const auto prepared = prepare(project_path);
    if (!prepared) return missing_project_result(project_path, records.size());
    try {
        RunWriter writer(settings.backup_dir, prepared->real_root, settings.write);
        InjectionRunResult result =
            smart_pass(prepared->root, records, settings.control, writer, started);
        // Nothing failed, so there is nothing to retry.
        if (result.success && result.summary.failed == 0) return result;

        // A copy, because matching entries are erased from `result.failed_files` inside the loop.
        const std::vector<FailedFile> entries = result.failed_files;
        for (const FailedFile& entry : entries) {
            if (settings.control.stop_requested()) {
                result.stopped = true;
                break;
            }
            std::error_code ec;
            // Skips entries with no path, files that no longer exist, and codes outside
            // `retried_code`.
            if (entry.file.empty() || !fs::exists(entry.file, ec) || !retried_code(entry.error_code)) {
                continue;
            }
            // Records are re-selected from the full deduplicated list via `project_path`. Unlike
            // the smart pass, these include records without a translation.
            const auto file_records = records_for_file(records, entry.file, project_path);
            if (file_records.empty()) continue;
            const SimpleInjectResult simple = simple_inject(entry.file, file_records, writer);
            // When the simple method also fails, the original failed entry stays as it was.
            if (!simple.success) continue;

            // Removes every failed entry for this path, not only the current one.
            std::erase_if(result.failed_files,
                          [&](const FailedFile& f) { return f.file == entry.file; });
            RunSummary& summary = result.summary;
            const std::size_t changes = simple.changes.value_or(0);
            // Only the summary is adjusted: `result.results` keeps the smart-pass counts, and
            // `failed_translations` is left as computed. `failed` is floored at 0.
            summary.failed = summary.failed > 0 ? summary.failed - 1 : 0;
            ++summary.successful;
            summary.total_changes += changes;
            summary.successful_translations += changes;
            auto& files = result.successful_files;
            // A path is listed once, even if it was already among the successful files.
            if (std::find(files.begin(), files.end(), entry.file) == files.end()) {
                files.push_back(entry.file);
            }
            FileDetail detail;
            detail.file = fs::path(entry.file).filename().string();
            detail.full_path = entry.file;
            detail.changes = changes;
            detail.status = "success_simple";
            detail.message = simple.message && !simple.message->empty()
                                 ? *simple.message
                                 : "The injection was done with a simple method";
            detail.simple = true;
            result.details.push_back(std::move(detail));
        }
        // A single success, from either pass, marks the whole run successful and clears any
        // run-level error.
        if (result.summary.successful >= 1) {
            result.success = true;
            result.error.reset();
            result.error_code.reset();
        }
        return result;
    } catch (const std::exception& e) {
        // Exceptions from constructing the writer or from the pass become `safe_run_error_result`
        // with the record count.
        return safe_run_error_result(project_path, records.size(), e.what());
    }
}

}  // namespace vantorell::inject
