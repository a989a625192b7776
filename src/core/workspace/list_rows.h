#pragma once
// The nine cells of a row of the strings list, as the scan display and the filters write them.

#include <array>
#include <string>

#include "core/i18n/string_record.h"

namespace vantorell::workspace {

enum ListColumn { kColId, kColStatus, kColText, kColTranslation, kColElement, kColFramework,
                  kColLanguage, kColFile, kColLine, kColumnCount };

using ListRow = std::array<std::string, kColumnCount>;

struct ColumnSpec {
    const char* key;
    const char* heading;
    int display_width;  // after a scan
    int filter_width;   // as the strings tab builds it
    bool centred;
};
const std::array<ColumnSpec, kColumnCount>& list_columns();

// A record's id as the ID cell shows it.
std::string id_text(const i18n::StringRecord& record);

// The row the scan display writes (long texts cut at 80 characters).
ListRow display_row(const i18n::StringRecord& record, bool is_gui);
// The row the filters write (shorter cuts, status words of the strings tab).
ListRow filter_row(const i18n::StringRecord& record);

// "Translated", "⚠ Need to review" or "❌ Not translated".
std::string filter_status_text(const std::string& status);

// "Only first 2,000,000" cap of the scan display, and its status message.
inline constexpr std::size_t kDisplayRowCap = 2'000'000;
std::string display_status_message(std::size_t count, bool is_gui, const std::string& scan_type);

}  // namespace vantorell::workspace
