#pragma once
// A readable report: one six-line block per record.

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

Rendered render_text_report(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
