#pragma once
// The project locale file, <project>/vantorell/locale/<code>.json: generated key -> text, the
// file the translation toolkit loads at run time. Making it stamps every record with its key.

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/i18n/string_record.h"
#include "core/io/json_file.h"
#include "core/text/time_stamp.h"

namespace vantorell::exports {

struct ProjectLocale {
    io::Json document;
    std::size_t key_count = 0;
    std::vector<std::pair<std::string, std::string>> samples;  // the first five entries
};

// Builds the file's content and sets `vantorell_key` on every record with a non-blank text.
ProjectLocale build_project_locale(const i18n::StringRecordList& records, const std::string& code,
                                   text::Clock::time_point now);

// The language code of a target label; a label without parentheses gives "en". A code that
// could not be a plain file name is refused with std::invalid_argument.
std::string locale_code_of(const std::string& label);

struct ProjectLocaleResult {
    std::filesystem::path path;
    std::string code;
    std::size_t key_count = 0;
};

// Builds, stamps and writes `<root>/vantorell/locale/<code>.json`, printing the console report.
// Throws std::runtime_error (or std::invalid_argument) with a message for the user; records
// stamped before a failure keep their keys.
ProjectLocaleResult export_project_locale(const i18n::StringRecordList& records,
                                          const std::filesystem::path& root,
                                          const std::string& target_label,
                                          text::Clock::time_point now);

// The information box text of a finished run.
std::string project_locale_message(const ProjectLocaleResult& result);

}  // namespace vantorell::exports
