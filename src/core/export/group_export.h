#pragma once
// "🚀 Group issue": the scan result as three files at once (complete JSON, CSV, plain text).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/i18n/string_record.h"
#include "core/io/json_file.h"
#include "core/text/time_stamp.h"
#include "core/workspace/scan_intake.h"

namespace vantorell::exports {

inline constexpr std::size_t kGroupCsvRows = 1000;
inline constexpr std::size_t kGroupCsvCellChars = 500;
inline constexpr std::size_t kGroupTextBlocks = 500;

// The whole scan record: success, summary figures and data.strings.
io::Json scan_results_json(const workspace::ScanResults& results);
std::string group_csv(const i18n::StringRecordList& records);
std::string group_text(const i18n::StringRecordList& records);

struct GroupExportResult {
    std::vector<std::string> names;   // the files written, in order
    std::vector<std::string> errors;  // "{format name}: {error}" for each file not written
};

// Writes the three files into `folder`, each named with a stamp taken from `clock` just before
// it is built. A file that fails is reported on the console and the others go on.
GroupExportResult group_export(const std::filesystem::path& folder,
                               const workspace::ScanResults& results,
                               const std::function<text::Clock::time_point()>& clock);

std::string group_export_message(const GroupExportResult& result,
                                 const std::filesystem::path& folder);

}  // namespace vantorell::exports
