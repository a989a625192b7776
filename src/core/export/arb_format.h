#pragma once
// Flutter's Application Resource Bundle: the pairs, then one "@key" description per key.

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

Rendered render_arb(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
