/*
 * Carries finished scan results into the workspace. Pattern items become TreeviewRows numbered
 * from 1, and rows become normalized StringRecords. merge_new_records then appends the records
 * whose text is new to the shared master list. workspace_figures counts distinct files and records
 * for the completion box that scan_completed_text builds, and elapsed_text formats durations both
 * here and for the scan dispatcher.
 */
#include "core/workspace/scan_intake.h"

#include <unordered_set>

#include "core/i18n/normalizer.h"
#include "core/text/py_text.h"

namespace vantorell::workspace {
using Json = nlohmann::ordered_json;

std::vector<TreeviewRow> rows_from_pattern_items(const std::vector<scan::PatternScanItem>& items) {
    std::vector<TreeviewRow> rows;
    rows.reserve(items.size());
    std::size_t position = 0;
    for (const auto& item : items) {
        TreeviewRow row;
        // Pre-increment numbers the rows from 1, and row repeats the id.
        row.id = std::to_string(++position);
        row.row = row.id;
        row.text = item.text;
        row.translation = item.translated;
        row.element = item.type;
        row.framework = item.framework;
        row.language = item.language;
        row.file = item.file;
        row.line = std::to_string(item.line);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<i18n::StringRecord> records_from_rows(const std::vector<TreeviewRow>& rows) {
    std::vector<i18n::StringRecord> records;
    records.reserve(rows.size());
    long long position = 0;
    for (const auto& row : rows) {
        ++position;
        // The rows carry "Translation" only, never a lower-case "translation", so the intake's
        // translation is empty.
        const Json intake = {{"id", position},          {"text", row.text},
                             {"translation", ""},       {"element", row.element},
                             {"framework", row.framework}, {"file", row.file},
                             {"line", row.line}};
        // The ids 1..n given here hold only until a merge into a non-empty list, where appended
        // records are renumbered after the highest existing id.
        records.push_back(i18n::normalize_string(intake, position));
    }
    return records;
}

namespace {

long long highest_id(const i18n::StringRecordList& all) {
    long long highest = 0;
    for (const auto& record : all) {
        if (record->id.is_number_integer()) {
            highest = std::max(highest, record->id.get<long long>());
        } else if (record->id.is_number()) {
            // Floating ids are truncated, and ids that are not numbers are ignored. So a list
            // holding only string ids starts numbering again at 1.
            highest = std::max(highest, static_cast<long long>(record->id.get<double>()));
        }
    }
    return highest;
}

}  // namespace

std::size_t merge_new_records(i18n::StringRecordList& all, std::vector<i18n::StringRecord> fresh) {
    // With an empty master list, every fresh record is taken as it is, duplicates and ids
    // included, without the text check.
    if (all.empty()) {
        all.reserve(fresh.size());
        for (auto& record : fresh) all.push_back(std::make_shared<i18n::StringRecord>(std::move(record)));
        return fresh.size();
    }
    std::unordered_set<std::string> known;
    known.reserve(all.size());
    // Only texts already in the master list are checked. Fresh records are not added to known, so
    // two fresh records with the same new text are both appended.
    for (const auto& record : all) known.insert(record->text);
    long long next_id = highest_id(all);
    std::size_t added = 0;
    for (auto& record : fresh) {
        if (known.count(record.text)) continue;
        // With highest id 40, three new texts get the ids 41, 42 and 43.
        record.id = ++next_id;
        all.push_back(std::make_shared<i18n::StringRecord>(std::move(record)));
        ++added;
    }
    return added;
}

std::string elapsed_text(double seconds, const std::string& unit) {
    return text::format_fixed(seconds, 1) + unit;
}

WorkspaceFigures workspace_figures(const i18n::StringRecordList& all,
                                   const std::optional<double>& seconds_since_start) {
    WorkspaceFigures figures;
    std::unordered_set<std::string> files;
    for (const auto& record : all) {
        // Records with no file are not counted, and each path counts once however many records
        // share it.
        if (!record->file.empty()) files.insert(record->file);
    }
    figures.files = static_cast<std::int64_t>(files.size());
    figures.strings = static_cast<std::int64_t>(all.size());
    // Without a start time the text is the literal "0s", not a formatted zero.
    figures.time = seconds_since_start ? elapsed_text(*seconds_since_start) : "0s";
    return figures;
}

std::string scan_completed_text(const WorkspaceFigures& f) {
    return "📊 Strings: " + text::format_thousands(f.strings) + "\n📁 Files: " +
           text::format_thousands(f.files) + "\n🌐 Languages: " + std::to_string(f.languages) +
           "\n⏱️ Time: " + f.time;
}

}  // namespace vantorell::workspace
