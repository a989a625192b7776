#pragma once
// YAML in block style, keys in insertion order, non-ASCII kept as it is. Every scalar reads back
// as the same string: texts a YAML reader would take for a number, a boolean, null or a date are
// quoted, and characters YAML cannot carry raw are escaped.

#include <string>
#include <string_view>

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

// A string scalar: plain when that is safe, else single-quoted, else double-quoted with escapes.
std::string yaml_scalar(std::string_view text);

Rendered render_yaml(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
