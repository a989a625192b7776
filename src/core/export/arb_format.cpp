/*
 * Renders an ARB JSON object: the fixed locale "en", a timestamp from context.now, every merged
 * pair, and then a "@"-prefixed description object for each key. The count is the number of merged
 * pairs.
 */
#include "core/export/arb_format.h"

#include "core/export/export_pairs.h"
#include "core/io/json_file.h"

namespace vantorell::exports {

Rendered render_arb(const i18n::StringRecordList& records, const ExportContext& context) {
    const auto pairs = merge_pairs(collect_pairs(records));
    io::Json document = io::Json::object();
    document["@@locale"] = "en";
    document["@@last_modified"] = text::format_local(context.now, text::kStampSeconds);
    for (const ExportPair& pair : pairs) document[pair.key] = pair.value;
    for (const ExportPair& pair : pairs) {
        document["@" + pair.key] = {{"description", "Translation for " + pair.key},
                                    {"type", "text"}};
    }
    Rendered rendered;
    rendered.text = platform_lines(io::dump_json(document));
    rendered.count = pairs.size();
    return rendered;
}

}  // namespace vantorell::exports
