/*
 * Renders the complete JSON export: each record goes through i18n::to_json into a "strings" array,
 * under a metadata block holding the project text, a timestamp from the context and the record
 * count.
 */
#include "core/export/full_json_format.h"

#include "core/io/json_file.h"

namespace vantorell::exports {

Rendered render_full_json(const i18n::StringRecordList& records, const ExportContext& context) {
    io::Json strings = io::Json::array();
    for (const auto& record : records) strings.push_back(i18n::to_json(*record));
    const io::Json document = {
        {"metadata",
         {{"generated_by", "Vantorell"},
          {"total_strings", records.size()},
          {"project", project_text(context)},
          {"export_format", "JSON"},
          {"timestamp", text::iso_local(context.now)}}},
        {"strings", std::move(strings)},
    };
    Rendered rendered;
    rendered.text = platform_lines(io::dump_json(document));
    // Nothing is merged or skipped, so the reported count is every record.
    rendered.count = records.size();
    return rendered;
}

}  // namespace vantorell::exports
