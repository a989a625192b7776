/*
 * Builds a CSV text with a header row and one row per record, each row ended by CR LF. Invalid
 * UTF-8 is replaced once, over the whole text.
 */
#include "core/export/csv_format.h"

#include "core/text/utf8.h"

namespace vantorell::exports {

std::string csv_field(std::string_view text) {
    // Fields without special characters are returned as they are. Otherwise each quote is doubled:
    // a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::string csv_row(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out.push_back(',');
        out += csv_field(fields[i]);
    }
    out.append(kCsvRowEnd);
    return out;
}

Rendered render_csv(const i18n::StringRecordList& records, const ExportContext& /*context*/) {
    std::string out =
        csv_row({"ID", "Key", "Original", "Translation", "File", "Line", "Framework"});
    for (const auto& record : records) {
        // Only the file name of the path is written; an absent key or framework gives an empty
        // field.
        out += csv_row({value_text(record->id), record->vantorell_key.value_or(""), record->text,
                        record->translation, last_component(record->file), value_text(record->line),
                        record->framework.value_or("")});
    }
    Rendered rendered;
    rendered.text = text::replace_invalid_utf8(out);
    rendered.count = records.size();
    return rendered;
}

}  // namespace vantorell::exports
