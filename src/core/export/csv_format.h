#pragma once
// CSV table of the records (the standard dialect: minimal quoting, CR LF after every row).

#include <string>
#include <string_view>
#include <vector>

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

// A field, in double quotes only when it holds a comma, double quote, CR or LF.
std::string csv_field(std::string_view text);
std::string csv_row(const std::vector<std::string>& fields);

Rendered render_csv(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
