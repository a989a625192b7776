#pragma once
// Apple .strings file: a comment header, then a commented "key" = "value"; line per pair. The
// file starts with a UTF-8 byte-order mark: Apple's readers take UTF-8 either way, while gettext
// reads a file without one as ISO-8859-1.

#include <string>
#include <string_view>

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

// Inside the double quotes: backslash, double quote and line break escaped.
std::string ios_quoted(std::string_view text);
// The "/* key */" line; a "*/" in the key would end the comment early.
std::string ios_comment(std::string_view key);

Rendered render_ios_strings(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
