/*
 * Builds the three group-export files from one scan result and writes them side by side into one
 * folder. group_export walks a fixed table of formats, each with a console name, a file-name
 * suffix and a builder; the builders reuse scan_results_json, group_csv and group_text, which can
 * also be called alone. Each file is written atomically under a name stamped from the caller's
 * clock. A failure, whether the writer reports it or a builder throws, is logged and collected
 * while the remaining formats still run. group_export_message then turns the names written into
 * the user's summary.
 */
#include "core/export/group_export.h"

#include "core/export/csv_format.h"
#include "core/export/export_common.h"
#include "core/log/console.h"
#include "core/text/utf8.h"

namespace vantorell::exports {
namespace {

// Records carry no type or language of their own: the element kind and the source syntax
// stand for them.
std::string type_of(const i18n::StringRecord& record) {
    // An absent element kind and an empty one both read as "unknown", so the Type column is never
    // blank.
    return record.element && !record.element->empty() ? *record.element : "unknown";
}
std::string language_of(const i18n::StringRecord& record) {
    return record.syntax && !record.syntax->empty() ? *record.syntax : "unknown";
}

struct GroupFormat {
    const char* name;  // as the console names it
    const char* file_suffix;
    std::string (*build)(const workspace::ScanResults&);
};

std::string build_json(const workspace::ScanResults& results) {
    return platform_lines(io::dump_json(scan_results_json(results)));
}
std::string build_csv(const workspace::ScanResults& results) {
    return group_csv(results.strings);
}
std::string build_text(const workspace::ScanResults& results) {
    return group_text(results.strings);
}

}  // namespace

io::Json scan_results_json(const workspace::ScanResults& results) {
    io::Json strings = io::Json::array();
    for (const auto& record : results.strings) strings.push_back(i18n::to_json(*record));
    return {
        {"success", results.success},
        {"summary",
         {{"elements_count", results.elements_count},
          {"files_count", results.files_count},
          {"languages_count", results.languages_count},
          {"processing_time", results.processing_time}}},
        {"data", {{"strings", std::move(strings)}}},
    };
}

std::string group_csv(const i18n::StringRecordList& records) {
    std::string out =
        csv_row({"Row", "Original Text", "Translation", "File", "Line", "Type", "Language"});
    // Both conditions bound the loop: at most kGroupCsvRows (1000) data rows follow the header
    // row, so 1500 records give rows 1 to 1000 only.
    for (std::size_t i = 0; i < records.size() && i < kGroupCsvRows; ++i) {
        const auto& record = *records[i];
        // Row numbers start at 1. Text and translation are each cut by text::cp_left to
        // kGroupCsvCellChars (500), and a missing translation gives an empty cell.
        out += csv_row({std::to_string(i + 1), text::cp_left(record.text, kGroupCsvCellChars),
                        text::cp_left(record.translated.value_or(""), kGroupCsvCellChars),
                        last_component(record.file), value_text(record.line), type_of(record),
                        language_of(record)});
    }
    // Invalid UTF-8 is replaced over the whole output, header included. Unlike group_text, the
    // line endings stay as csv_row produced them.
    return text::replace_invalid_utf8(out);
}

std::string group_text(const i18n::StringRecordList& records) {
    std::string out = "Project Scan and Translation Results\n" + std::string(50, '=') + "\n\n";
    // At most kGroupTextBlocks (500) blocks are written. The Translation line appears whenever the
    // optional holds a value, even an empty one.
    for (std::size_t i = 0; i < records.size() && i < kGroupTextBlocks; ++i) {
        const auto& record = *records[i];
        out += "[" + std::to_string(i + 1) + "] " + last_component(record.file) +
               " (Line: " + value_text(record.line) + ")\n";
        out += "   Type: " + type_of(record) + " | Language: " + language_of(record) + "\n";
        out += "   Original Text: " + record.text + "\n";
        if (record.translated) out += "   Translation: " + *record.translated + "\n";
        out += std::string(40, '-') + "\n";
    }
    return platform_lines(text::replace_invalid_utf8(out));
}

GroupExportResult group_export(const std::filesystem::path& folder,
                               const workspace::ScanResults& results,
                               const std::function<text::Clock::time_point()>& clock) {
    // The order of this table is the order in which files are written and in which names appear in
    // the message.
    static const GroupFormat formats[] = {
        {"Complete JSON", "Complete_JSON.json", build_json},
        {"CSV", "CSV.csv", build_csv},
        {"plain text", "plain_text.txt", build_text},
    };
    GroupExportResult result;
    for (const GroupFormat& format : formats) {
        // The clock is read once per format, so the three files may carry different stamps if time
        // moves on between them.
        const std::string name = "export_" + text::format_local(clock(), text::kStampFileName) +
                                 "_" + format.file_suffix;
        std::string error;
        try {
            const io::WriteResult written =
                io::write_file_atomic(folder / name, format.build(results));
            // A successful write records the name and skips the error path. A failed write falls
            // through with its message, and an exception from the builder or the writer reaches
            // the same path.
            if (written) {
                result.names.push_back(name);
                continue;
            }
            error = written.error;
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Each failure is both logged and returned, so the caller can still report the files that
        // were written.
        log::console(std::string("⚠️ Error in issuance ") + format.name + ": " + error);
        result.errors.push_back(std::string(format.name) + ": " + error);
    }
    return result;
}

std::string group_export_message(const GroupExportResult& result,
                                 const std::filesystem::path& folder) {
    std::string names;
    for (const std::string& name : result.names) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    // The count is the number of files actually written, not the three attempted. With none
    // written, the list after the bullet is empty.
    return "✅ " + std::to_string(result.names.size()) + " The file was saved in the folder:\n" +
           folder.string() + "\n\n• " + names;
}

}  // namespace vantorell::exports
