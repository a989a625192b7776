/*
 * Helpers for the export tests. make_record fills a StringRecord from a RecordSpec, with fixed
 * syntax, framework and strategy fields. fixed_moment gives a repeatable timestamp. has_program,
 * run_tool and quoted_path let a test call an external checker through the shell and read its
 * combined output and exit status.
 */
#pragma once
// Records, a fixed moment and the reference tools shared by the export tests.

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/i18n/string_record.h"
#include "core/text/time_stamp.h"

namespace vantorell::exports::testing {

struct RecordSpec {
    nlohmann::ordered_json id;
    std::string text;
    std::string translation;
    std::optional<std::string> key;
    std::optional<std::string> translated;
    std::string file = "/project/app.py";
    nlohmann::ordered_json line = "1";
};

inline i18n::StringRecordPtr make_record(const RecordSpec& record_info) {
    auto record = std::make_shared<i18n::StringRecord>();
    record->id = record_info.id;
    record->text = record_info.text;
    record->translation = record_info.translation;
    record->vantorell_key = record_info.key;
    record->translated = record_info.translated;
    record->file = record_info.file;
    record->file_name = std::filesystem::path(record_info.file).filename().string();
    record->line = record_info.line;
    record->replace_strategy = "line";
    record->syntax = "python";
    record->framework = "general";
    record->element = "text";
    record->context = "";
    // Status follows the translation field only, so a record with just a translated value is still
    // "untranslated".
    record->status = record_info.translation.empty() ? "untranslated" : "translated";
    return record;
}

// 2026-12-14 14:41:05.123456 in local time, whatever the zone.
inline text::Clock::time_point fixed_moment() {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 14;
    tm.tm_hour = 14;
    tm.tm_min = 41;
    tm.tm_sec = 5;
    // With tm_isdst -1, mktime decides daylight saving itself, so the same wall-clock moment
    // results in any zone.
    tm.tm_isdst = -1;
    return text::Clock::from_time_t(std::mktime(&tm)) + std::chrono::microseconds(123456);
}

inline bool has_program(const std::string& name) {
    // An exit status of 0 from command -v means the shell found the program.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs a shell command line built by the test from fixed words and temporary paths.
inline ToolRun run_tool(const std::string& command) {
    ToolRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int raw = ::pclose(pipe);
    // A command ended by a signal, like a failed popen, leaves status at -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

inline std::string quoted_path(const std::filesystem::path& path) {
    std::string out = "'";
    for (char c : path.string()) {
        if (c == '\'') {
            // Each single quote closes the quoted run, adds an escaped quote and reopens it, so
            // it's becomes 'it'\''s'.
            out += "'\\''";
        } else {
            out.push_back(c);
        }
    }
    return out + "'";
}

}  // namespace vantorell::exports::testing
