/*
 * Produces the key-to-text JSON export. Pairs are collected from the records and merged, then
 * written as one "translations" object. Beside it sits a metadata block with the pair count, the
 * local export time and the project text.
 */
#include "core/export/translations_json_format.h"

#include "core/export/export_pairs.h"
#include "core/io/json_file.h"

namespace vantorell::exports {

Rendered render_translations_json(const i18n::StringRecordList& records,
                                  const ExportContext& context) {
    const auto pairs = merge_pairs(collect_pairs(records));
    io::Json translations = io::Json::object();
    // Assigning by key keeps the last value if a key repeats. total_keys and the count are taken
    // from the merged pairs, not from the object.
    for (const ExportPair& pair : pairs) translations[pair.key] = pair.value;
    const io::Json document = {
        {"metadata",
         {{"generated_by", "Vantorell"},
          {"total_keys", pairs.size()},
          {"export_date", text::format_local(context.now, text::kStampSeconds)},
          {"export_format", "JSON"},
          {"project", project_text(context)}}},
        {"translations", translations},
    };
    Rendered rendered;
    rendered.text = platform_lines(io::dump_json(document));
    rendered.count = pairs.size();
    return rendered;
}

}  // namespace vantorell::exports
