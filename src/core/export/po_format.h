#pragma once
// Gettext PO catalogue whose message ids are the keys.

#include <string>
#include <string_view>
#include <vector>

#include "core/export/export_common.h"
#include "core/export/export_pairs.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

// A PO string in double quotes: backslash, double quote, tab, CR and LF escaped.
std::string po_string(std::string_view text);

// gettext requires msgid and msgstr to agree on a leading and on a trailing line break; the key
// never changes, so the value's outer line breaks follow the key's.
std::string po_align_line_breaks(std::string_view msgid, std::string_view msgstr);

// The header entry's lines; the template has no Language and no Plural-Forms field.
std::vector<std::string> po_header_lines(text::Clock::time_point now, bool is_template);

// Entries from (key, value) pairs; an empty value gives `msgstr ""`.
std::string po_catalogue(const std::vector<std::string>& header,
                         const std::vector<ExportPair>& entries);

Rendered render_po(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
