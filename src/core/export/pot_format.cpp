/*
 * Renders the POT template by pairing each key from collect_keys with an empty value and passing
 * the pairs to the PO catalogue writer with the template header.
 */
#include "core/export/pot_format.h"

#include "core/export/po_format.h"

namespace vantorell::exports {

Rendered render_pot(const i18n::StringRecordList& records, const ExportContext& context) {
    std::vector<ExportPair> entries;
    for (std::string& key : collect_keys(records)) entries.push_back({std::move(key), {}});
    Rendered rendered;
    rendered.text = po_catalogue(po_header_lines(context.now, true), entries);
    rendered.count = entries.size();
    return rendered;
}

}  // namespace vantorell::exports
