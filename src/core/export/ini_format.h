#pragma once
// INI file with one [translations] section of key = "value" lines.

#include <string>
#include <string_view>

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

// The value in double quotes; backslash, double quote, CR and LF escaped so that every entry
// stays on its one line.
std::string ini_value(std::string_view value);

Rendered render_ini(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
