/*
 * Renders each record as a plain-text block under a fixed title and rule line, then passes the
 * whole text through invalid-UTF-8 replacement and platform_lines. The count is the number of
 * records, including records that never got a key.
 */
#include "core/export/text_report_format.h"

#include "core/text/utf8.h"

namespace vantorell::exports {

Rendered render_text_report(const i18n::StringRecordList& records,
                            const ExportContext& /*context*/) {
    std::string out = "Vantorell Report\n" + std::string(50, '=') + "\n\n";
    for (const auto& record : records) {
        out += "[" + value_text(record->id) + "]\n";
        // A record that was never stamped with a key still gets its block, with nothing after
        // "Key: ".
        out += "Key: " + record->vantorell_key.value_or("") + "\n";
        out += "Original: " + record->text + "\n";
        out += "Translation: " + record->translation + "\n";
        out += "File: " + last_component(record->file) + ":" + value_text(record->line) + "\n";
        out += std::string(40, '-') + "\n";
    }
    Rendered rendered;
    rendered.text = platform_lines(text::replace_invalid_utf8(out));
    rendered.count = records.size();
    return rendered;
}

}  // namespace vantorell::exports
