#pragma once
// Every record with all its fields, under a metadata block.

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

Rendered render_full_json(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
