/*
 * Formats string records into the nine text cells of the strings list, in two variants.
 * display_row serves the post-scan view; filter_row serves the strings tab, cutting text shorter
 * and wording the status differently. Both share helpers that turn JSON id and line values into
 * cell text, cut long text by code points, and reduce file paths to their base name. list_columns
 * gives the fixed column specs in ListColumn order, and display_status_message words the count
 * against the display cap.
 */
#include "core/workspace/list_rows.h"

#include <filesystem>

#include "core/text/py_text.h"
#include "core/text/utf8.h"

namespace vantorell::workspace {
using i18n::StringRecord;

const std::array<ColumnSpec, kColumnCount>& list_columns() {
    static const std::array<ColumnSpec, kColumnCount> columns = {{
        {"ID", "ID", 40, 40, true},
        {"Status", "Status", 80, 80, true},
        {"Text", "Original Text", 200, 180, false},
        {"Translation", "Translation", 200, 180, false},
        {"Element", "Element Type", 100, 90, true},
        {"Framework", "Framework", 80, 80, true},
        {"Language", "Language", 80, 70, true},
        {"File", "File", 120, 120, false},
        {"Line", "Line", 50, 50, true},
    }};
    return columns;
}

namespace {

std::string json_cell(const nlohmann::ordered_json& value) {
    // Null becomes an empty cell, a string is used without JSON quotes, and any other value is
    // dumped, so id 42 shows as "42".
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// First `keep` characters and "..." when longer than `limit`.
std::string cut_head(const std::string& s, std::size_t limit, std::size_t keep) {
    // Lengths count code points, not bytes. With limit 50 and keep 47, a 60-character text becomes
    // its first 47 characters plus "...", 50 in all.
    return text::cp_length(s) > limit ? text::cp_left(s, keep) + "..." : s;
}

std::string base_name(const std::string& file) {
    return file.empty() ? "" : std::filesystem::path(file).filename().string();
}

// The translation a row shows: `translated` when the record has that field.
std::string shown_translation(const StringRecord& r) {
    return r.translated ? *r.translated : r.translation;
}

}  // namespace

std::string id_text(const StringRecord& record) { return json_cell(record.id); }

ListRow display_row(const StringRecord& r, bool is_gui) {
    // The display reads `translation`, and `translated` only when there is no translation entry;
    // records always have the entry, so it is the translation.
    const std::string translation = r.translation;
    ListRow row;
    row[kColId] = id_text(r);
    // The status depends only on whether the translation is blank after stripping, not on the
    // record's status field.
    row[kColStatus] = text::py_strip(translation).empty() ? "⏳ Not translated" : "Translated";
    row[kColText] = cut_head(r.text, 80, 80);
    row[kColTranslation] = cut_head(translation, 80, 80);
    // GUI scans default a missing element and framework to "unknown"; other scans default them to
    // "string" and "general".
    row[kColElement] = r.element.value_or(is_gui ? "unknown" : "string");
    row[kColFramework] = r.framework.value_or(is_gui ? "unknown" : "general");
    row[kColLanguage] = "unknown";
    row[kColFile] = base_name(r.file);
    row[kColLine] = json_cell(r.line);
    return row;
}

std::string filter_status_text(const std::string& status) {
    // The substring checks let statuses that are already formatted map to themselves, so "⚠ Need
    // to review" stays as it is. Anything unmatched, an empty status included, counts as not
    // translated.
    if (status == "translated" || status.find("Translated") != std::string::npos) return "Translated";
    if (status == "fuzzy" || status.find("Need to review") != std::string::npos) {
        return "⚠ Need to review";
    }
    return "❌ Not translated";
}

ListRow filter_row(const StringRecord& r) {
    ListRow row;
    row[kColId] = id_text(r);
    row[kColStatus] = filter_status_text(r.status);
    row[kColText] = cut_head(r.text, 50, 47);
    row[kColTranslation] = cut_head(shown_translation(r), 50, 47);
    row[kColElement] = cut_head(r.element.value_or("unknown"), 20, 17);
    row[kColFramework] = cut_head(r.framework.value_or("unknown"), 15, 12);
    row[kColLanguage] = "unknown";
    std::string file = base_name(r.file);
    // Long file names keep their end: a 40-character name becomes "..." plus its last 27
    // characters, 30 in all.
    if (text::cp_length(file) > 30) file = "..." + text::cp_right(file, 27);
    row[kColFile] = file;
    row[kColLine] = json_cell(r.line);
    return row;
}

std::string display_status_message(std::size_t count, bool is_gui, const std::string& scan_type) {
    const std::string kind = is_gui ? "GUI" : scan_type == "fallback" ? "Fallback" : "Full scan";
    const auto n = static_cast<std::int64_t>(count);
    // Above the cap the message gives the full total, not the number of rows shown.
    if (count > kDisplayRowCap) {
        return "⚠️ Only first 2,000,000 strings are displayed (Total: " + text::format_thousands(n) +
               ") - Scan: " + kind;
    }
    return "✅ " + text::format_thousands(n) + " The string is displayed - scan: " + kind;
}

}  // namespace vantorell::workspace
