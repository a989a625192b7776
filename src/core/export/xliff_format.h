#pragma once
// XLIFF 1.2: one trans-unit per pair, repeats of a key included.

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

Rendered render_xliff(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
