/*
 * Builds the plain-text reports and message strings shown for an injection run: the summary,
 * per-file error texts, failed and successful file lists, statistics, validation messages,
 * suggested solutions and a coloured one-line outcome. Every function only assembles strings from
 * its arguments. Times come from the `now` passed in, formatted locally, so the caller decides the
 * timestamp. Counts come from `RunSummary`, file lists from `failed_files` and `successful_files`,
 * and per-file change counts are looked up in `details` by exact full path.
 */
#include "core/inject/reports/injection_reports.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace vantorell::inject::reports {
namespace {

// A row of n '=' characters, ending in a newline.
std::string rule(std::size_t n) {
    return std::string(n, '=') + "\n";
}
std::string n_str(std::size_t n) {
    return std::to_string(n);
}
// An empty value is replaced by the fallback text.
std::string or_default(const std::string& s, const char* fallback) {
    return s.empty() ? fallback : s;
}
// Two timestamp styles: `kStampSeconds` here, and a slash-separated date with time in
// `slash_stamp`.
std::string stamp(Clock::time_point now) {
    return text::format_local(now, text::kStampSeconds);
}
std::string slash_stamp(Clock::time_point now) {
    return text::format_local(now, "%Y/%m/%d %H:%M:%S");
}
// The code must be both present and non-empty to be printed.
bool has_code(const FailedFile& f) {
    return f.error_code && !f.error_code->empty();
}
// A count of zero is treated like no count, so its line is left out.
bool has_count(const FailedFile& f) {
    return f.translations_count && *f.translations_count != 0;
}

// Rule, title, date line, rule, then one blank line.
std::string header(std::size_t width, const std::string& title, const std::string& date_line) {
    return rule(width) + title + "\n" + date_line + "\n" + rule(width) + "\n";
}

}  // namespace

// Integer percentage, truncated: rate(2, 3) is 200 / 3 = 66. A zero whole divides by 1, so rate(0,
// 0) is 0.
std::size_t rate(std::size_t part, std::size_t whole) {
    return part * 100 / (whole == 0 ? 1 : whole);
}

std::string base_name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Prints the double in JSON number form.
std::string seconds_text(double seconds) {
    return nlohmann::json(seconds).dump();
}

// Returns the first detail whose `full_path` equals `path` exactly, or null. The pointer stays
// valid only while `result.details` is unchanged.
const FileDetail* detail_for(const InjectionRunResult& result, const std::string& path) {
    for (const auto& d : result.details) {
        if (d.full_path == path) return &d;
    }
    return nullptr;
}

std::string summary_report(const InjectionRunResult& result, Clock::time_point now) {
    const RunSummary& s = result.summary;
    std::string out = header(70, "Detailed Translation Injection Report", "Date: " + stamp(now));
    out += "\n📊 Summary Statistics:\n";
    out += "  • Total Files: " + n_str(s.total_files) + "\n";
    out += "  • Successful Files: " + n_str(s.successful) + "\n";
    out += "  • Failed Files: " + n_str(s.failed) + "\n";
    out += "  • Total Changes: " + n_str(s.total_changes) + "\n";
    out += "  • Total Translations: " + n_str(s.total_translations) + "\n";
    out += "  • Successful Translations: " + n_str(s.successful_translations) + "\n";
    out += "  • Failed Translations: " + n_str(s.failed_translations) + "\n";
    // File-level rate: 3 successful of 4 total files gives 75%.
    out += "  • Success Rate: " + n_str(rate(s.successful, s.total_files)) + "%\n\n";
    if (!result.failed_files.empty()) {
        out += "❌ Failed files:\n";
        std::size_t i = 0;
        for (const auto& f : result.failed_files) {
            // Entries are numbered from 1 in the order of `failed_files`.
            out += "\n" + n_str(++i) + ". File: " + or_default(f.file, "Unknown") + "\n";
            out += "   Reason: " + or_default(f.reason, "Unknown reason") + "\n";
            if (has_code(f)) out += "   Error code: " + *f.error_code + "\n";
            if (has_count(f))
                out += "   Number of translations: " + n_str(*f.translations_count) + "\n";
        }
    }
    const auto& ok = result.successful_files;
    if (!ok.empty()) {
        out += "\n✅ Successful files (" + n_str(ok.size()) + "):\n";
        // At most 30 names are shown. With 35 files, the last line reads "... and 5 more files".
        for (std::size_t i = 0; i < ok.size() && i < 30; ++i)
            out += "  • " + base_name(ok[i]) + "\n";
        if (ok.size() > 30) out += "  • ... and " + n_str(ok.size() - 30) + " more files\n";
    }
    if (!result.warnings.empty()) {
        out += "\n⚠️ Warnings (" + n_str(result.warnings.size()) + "):\n";
        // Only the first 10 warnings are listed, with no remainder line, although the heading
        // shows the full count.
        for (std::size_t i = 0; i < result.warnings.size() && i < 10; ++i) {
            out += "  " + n_str(i + 1) + ". " + result.warnings[i] + "\n";
        }
    }
    return out;
}

std::string file_error_report(const FailedFile& f, Clock::time_point now) {
    std::string out =
        header(60, "Error report for file: " + base_name(f.file), "Creation date: " + stamp(now));
    out += "\n📁 File path: " + or_default(f.file, "Unknown") + "\n\n";
    out += "📋 Cause of error: " + or_default(f.reason, "Uncertain reason") + "\n\n";
    if (has_code(f)) out += "🔢 Error code: " + *f.error_code + "\n\n";
    if (has_count(f)) out += "📊 Number of translations: " + n_str(*f.translations_count) + "\n\n";
    return out;
}

std::string failed_files_report(const std::vector<FailedFile>& failed, Clock::time_point now) {
    std::string out = header(60, "Report failed files in injection", "Date: " + stamp(now)) + "\n";
    std::size_t i = 0;
    for (const auto& f : failed) {
        out += n_str(++i) + ".File: " + or_default(f.file, "Unknown") + "\n";
        out += "Reason: " + or_default(f.reason, "Uncertain reason") + "\n";
        if (has_code(f)) out += "Error Code: " + *f.error_code + "\n";
        if (has_count(f)) out += "Translations count: " + n_str(*f.translations_count) + "\n";
        out += std::string(50, '-') + "\n";
    }
    return out;
}

std::string failed_files_tab_report(const std::vector<FailedFile>& failed, Clock::time_point now) {
    std::string out =
        header(60, "Report failed files in injection", "Creation date: " + slash_stamp(now)) + "\n";
    std::size_t i = 0;
    for (const auto& f : failed) {
        out += n_str(++i) + ". File: " + or_default(f.file, "Unknown") + "\n";
        out += "Reason: " + or_default(f.reason, "Uncertain reason") + "\n";
        // Unlike `failed_files_report`, this one always prints the code line, using "Unknown" when
        // it is absent.
        out += "Error code: " + (has_code(f) ? *f.error_code : std::string("Unknown")) + "\n";
        if (has_count(f)) out += "Translations count: " + n_str(*f.translations_count) + "\n";
        out += std::string(50, '-') + "\n";
    }
    return out;
}

namespace {
// The "Changes" line appears only when `detail_for` finds a detail with this exact path.
std::string successful_entry(std::size_t i, const std::string& path,
                             const InjectionRunResult& result) {
    std::string out = n_str(i) + ". " + base_name(path) + "\n" + "Path: " + path + "\n";
    if (const FileDetail* d = detail_for(result, path))
        out += "Changes: " + n_str(d->changes) + "\n";
    return out + std::string(40, '-') + "\n";
}
}  // namespace

std::string successful_files_report(const std::vector<std::string>& paths,
                                    const InjectionRunResult& result, Clock::time_point now) {
    std::string out =
        header(60, "Report of successful files in injection", "Date: " + slash_stamp(now)) + "\n";
    out += "Number of successful files: " + n_str(paths.size()) + "\n\n";
    // Capped at 50 entries, followed by a line counting the rest.
    for (std::size_t i = 0; i < paths.size() && i < 50; ++i) {
        out += successful_entry(i + 1, paths[i], result);
    }
    if (paths.size() > 50) out += "\n... and " + n_str(paths.size() - 50) + " Another file\n";
    return out;
}

std::string successful_files_tab_report(const std::vector<std::string>& paths,
                                        const InjectionRunResult& result, Clock::time_point now) {
    std::string out = header(60, "Report of successful files in injection",
                             "Creation date: " + slash_stamp(now)) +
                      "\n";
    out += "Number of successful files: " + n_str(paths.size()) + "\n";
    out += "Total number of changes: " + n_str(result.summary.total_changes) + "\n\n";
    out += "List of files:\n";
    // No cap here: every path is listed.
    for (std::size_t i = 0; i < paths.size(); ++i) out += successful_entry(i + 1, paths[i], result);
    return out;
}

std::string stats_report(const InjectionRunResult& result, Clock::time_point now) {
    const RunSummary& s = result.summary;
    std::string out = header(60, "Injection Statistics Report", "Date: " + stamp(now)) + "\n";
    out += "📊 General Statistics:\n";
    out += "Total files: " + n_str(s.total_files) + "\n";
    out += "• Successful files: " + n_str(s.successful) + "\n";
    out += "• Failed files: " + n_str(s.failed) + "\n";
    out += "Total changes: " + n_str(s.total_changes) + "\n";
    out += "• Total translations: " + n_str(s.total_translations) + "\n";
    out += "• Successful translations: " + n_str(s.successful_translations) + "\n";
    out += "• Failed translations: " + n_str(s.failed_translations) + "\n";
    out += "• Success rate: " + n_str(rate(s.successful, s.total_files)) + "%\n\n";
    out += "📈 Performance Analysis:\n";
    // Checked in this order. An empty run (0 of 0) counts as Excellent. With 2 succeeded and 2
    // failed of 4, `successful > failed` is false, giving Needs Review.
    if (s.successful == s.total_files) {
        out += "• Status: Excellent 👍\n• All files were successfully injected.\n";
    } else if (s.successful > s.failed) {
        out += "• Status: Good 👌\n• " + n_str(s.successful) + " out of " + n_str(s.total_files) +
               " files succeeded.\n";
    } else {
        out += "• Status: Needs Review ⚠️\n• Only " + n_str(s.successful) + " out of " +
               n_str(s.total_files) + " files succeeded.\n";
    }
    return out;
}

// Four file names sharing the stamp prefix, always in this order.
std::vector<std::string> all_report_names(const std::string& stamp) {
    return {stamp + "_injection_summary.txt", stamp + "_failed_files.txt",
            stamp + "_successful_files.txt", stamp + "_injection_stats.txt"};
}

// "Unknown error" stands in for an absent or empty error. The code and failed-file lines are added
// only when there is something to show.
std::string injection_error_text(const InjectionRunResult& result) {
    std::string out =
        "Injection error:\n\n" +
        (result.error && !result.error->empty() ? *result.error : std::string("Unknown error"));
    if (result.error_code && !result.error_code->empty())
        out += "\n\nError code: " + *result.error_code;
    if (!result.failed_files.empty()) {
        out += "\n\nNumber of failed files: " + n_str(result.failed_files.size());
    }
    return out;
}

namespace {
// The first ten issues, numbered from 1, one per line.
std::string first_issues(const std::vector<std::string>& issues) {
    std::string out;
    for (std::size_t i = 0; i < issues.size() && i < 10; ++i) {
        out += n_str(i + 1) + ". " + issues[i] + "\n";
    }
    return out;
}
}  // namespace

std::string validation_problems_text(const TranslationValidationReport& report) {
    std::string out = "Validation problems:\n\n" + first_issues(report.issues);
    if (report.issues.size() > 10) {
        out += "\n... and " + n_str(report.issues.size() - 10) + " Another problem";
    }
    // The total is valid plus invalid, for example 8 + 2 gives "Out of 10 translations, 2 have
    // issues."
    out += "\n\nOut of " + n_str(report.valid_count + report.invalid_count) + " translations, " +
           n_str(report.invalid_count) + " have issues.";
    return out + "\n\nDo you want only valid translations to be injected?";
}

std::string validate_all_text(const TranslationValidationReport& report) {
    // When everything is valid, only the warning count is given, not the warnings themselves.
    if (report.valid) {
        return "All " + n_str(report.valid_count) +
               " translations are valid.\n\nwarningها: " + n_str(report.warnings.size());
    }
    std::string out = "⚠️ Validation problems:\n\n" + first_issues(report.issues);
    if (report.issues.size() > 10) {
        out += "\n... and " + n_str(report.issues.size() - 10) + " more issues";
    }
    return out + "\n\nOut of " + n_str(report.valid_count + report.invalid_count) +
           " translations, " + n_str(report.invalid_count) + " have problems.";
}

// The rate is successful over total injections after both are cast to `size_t`. Failed and
// restored counts are printed as given.
std::string injector_stats_text(const InjectorStats& s) {
    const auto total = static_cast<std::size_t>(s.total_injections);
    const auto ok = static_cast<std::size_t>(s.successful);
    return "📊 Injection statistics:\n\n    Total number of injections: " + n_str(total) +
           "\n    ✅ Successful injections: " + n_str(ok) +
           "\n    ❌ Failed injections: " + std::to_string(s.failed) +
           "\n    🔄 Recovered injections: " + std::to_string(s.restored) +
           "\n\n    Success rate: " + n_str(rate(ok, total)) + "%";
}

// Each line shows only the file's base name, or "Unknown" for an empty path.
std::string error_reasons_text(const std::vector<FailedFile>& failed) {
    std::string out = "Cause of errors:\n\n";
    std::size_t i = 0;
    for (const auto& f : failed) {
        const std::string name = f.file.empty() ? "Unknown" : base_name(f.file);
        out += n_str(++i) + ". " + name + ": " + or_default(f.reason, "Uncertain reason") + "\n";
    }
    return out;
}

// A missing translation count is shown as 0 rather than omitted.
std::string error_summary_text(const FailedFile& f, Clock::time_point now) {
    return "Error summary for file: " + base_name(f.file) +
           "\n\n    📁 Path: " + or_default(f.file, "Unknown") +
           "\n    📋 Reason: " + or_default(f.reason, "Unknown reason") +
           "\n    🔢 Error code: " + (has_code(f) ? *f.error_code : std::string("Unknown")) +
           "\n    📊 Number of translations: " + n_str(f.translations_count.value_or(0)) +
           "\n    ⏰ Time: " + stamp(now) + "\n    ";
}

std::string successful_list_text(const std::vector<std::string>& paths) {
    std::string out = "Successful files:\n";
    for (std::size_t i = 0; i < paths.size(); ++i)
        out += n_str(i + 1) + ". " + base_name(paths[i]) + "\n";
    return out;
}

// Each label and its value sit on separate lines indented by 16 spaces, except the first label,
// which has no indent. The text ends with 12 spaces.
std::string error_general_info_text(const FailedFile& f, Clock::time_point now) {
    const std::string pad(16, ' ');
    const auto entry = [&](const char* label, const std::string& value, bool first) {
        return (first ? "" : pad) + std::string(label) + "\n" + pad + value + "\n";
    };
    return entry("📁 **File:**", or_default(f.file, "Unknown"), true) + "\n" +
           entry("📋 **Error reason:**", or_default(f.reason, "Unknown reason"), false) + "\n" +
           entry("🔢 **Error code:**", has_code(f) ? *f.error_code : "Unknown", false) + "\n" +
           entry("📊 **Number of translations:**", n_str(f.translations_count.value_or(0)), false) +
           "\n" + entry("⏰ **Error time:**", stamp(now), false) + std::string(12, ' ');
}

// Numbered from 1 and separated by single newlines, with no trailing newline.
std::string error_solutions_text() {
    static const char* const kSolutions[] = {
        "✅ **Check file access:** Make sure the file is not locked and you have write access.",
        "✅ **Verify file path:** Ensure the file path is correct.",
        "✅ **Check special code patterns:** Complex code (e.g., nested f-strings) may cause "
        "issues.",
        "✅ **Check file size:** Very large files might have problems.",
        "✅ **Verify encoding:** Ensure the file encoding is correct (UTF-8).",
        "✅ **Try safe injection method:** Use the 'Safe Injection' method instead.",
        "✅ **Check backups:** Review backup files in the .vantorell_backups folder.",
        "✅ **Remove problematic file:** If not needed, remove the file from the injection list.",
    };
    std::string out = "**Suggested solutions to fix the problem:**\n\n";
    std::size_t i = 0;
    for (const char* s : kSolutions) {
        if (i > 0) out += "\n";
        out += n_str(++i) + ". " + s;
    }
    return out;
}

// Same order as `stats_report`: a run with 0 files matches the first case and gets the all-success
// line. The second field is the colour as a hex string.
ColoredText outcome_line(const RunSummary& s) {
    if (s.successful == s.total_files) {
        return {"🎉 All files have been successfully injected!", "#27ae60"};
    }
    if (s.successful == 0) return {"⚠️ No file was injected!", "#e74c3c"};
    return {"✅ " + n_str(s.successful) + " out of " + n_str(s.total_files) +
                " files successfully injected.",
            "#f39c12"};
}

}  // namespace vantorell::inject::reports
