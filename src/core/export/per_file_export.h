#pragma once
// "Export Per File": one small locale JSON per scanned source file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

// The source file's name without its last extension, every character other than a letter, a
// digit, "_", "-", "." or a blank made "_".
std::string safe_stem(std::string_view file);

struct PerFileOutput {
    std::string file_name;    // in the chosen folder
    std::string source_file;  // the group's file text, "unknown" for records without one
    std::size_t keys = 0;
    std::string text;
};

// One output per distinct source file, in order of first appearance. Source files that share a
// name get distinct output names ("app_locale.json", "app_2_locale.json"), so no export
// replaces another one of the same run.
std::vector<PerFileOutput> render_per_file(const i18n::StringRecordList& records,
                                           const ExportContext& context);

struct PerFileResult {
    std::size_t files = 0;
    std::size_t keys = 0;
};

// Writes the outputs in order, each atomically. Throws std::runtime_error at the first file that
// cannot be written; the files written before it stay.
PerFileResult write_per_file(const std::filesystem::path& folder,
                             const std::vector<PerFileOutput>& outputs);

std::string per_file_message(const PerFileResult& result, const std::filesystem::path& folder);

}  // namespace vantorell::exports
