#pragma once
// What happens to a finished scan: its items become rows, the rows become string records, new
// records join the workspace's master list, and the workspace's figures are counted.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n/string_record.h"
#include "core/scan/pattern_scan_result.h"

namespace vantorell::workspace {

// One row per scanner item, as the scan runs hand them to the intake.
struct TreeviewRow {
    std::string id;                  // position from 1, as text
    std::optional<std::string> row;  // the full scan repeats the id here
    std::string status = "New";
    std::string text;
    std::string translation;
    std::string element;
    std::string framework;
    std::string language;
    std::string file;
    std::string line;                // decimal text, empty when the item had none
};

std::vector<TreeviewRow> rows_from_pattern_items(const std::vector<scan::PatternScanItem>& items);

// Records from rows, numbered 1..n by position.
std::vector<i18n::StringRecord> records_from_rows(const std::vector<TreeviewRow>& rows);

// Appends to `all` the new records whose text is not in it yet (all of them when `all` is
// empty). Appended records get ids after the highest id already there. Returns how many were
// appended.
std::size_t merge_new_records(i18n::StringRecordList& all, std::vector<i18n::StringRecord> fresh);

struct WorkspaceFigures {
    std::int64_t files = 0;      // distinct non-empty files
    std::int64_t strings = 0;    // records
    std::int64_t languages = 1;  // records carry no language, so this stays 1
    std::string time;            // "12.3 seconds", or "0s" without a start time
};

WorkspaceFigures workspace_figures(const i18n::StringRecordList& all,
                                   const std::optional<double>& seconds_since_start);

// "12.3 seconds" (or another unit word).
std::string elapsed_text(double seconds, const std::string& unit = " seconds");

// The text of the "scan completed" box.
std::string scan_completed_text(const WorkspaceFigures& figures);

// The intake's record of the last scan.
struct ScanResults {
    bool success = true;
    std::int64_t elements_count = 0;
    std::int64_t files_count = 0;
    std::int64_t languages_count = 0;
    std::string processing_time;
    i18n::StringRecordList strings;  // the same records as the master list
};

}  // namespace vantorell::workspace
