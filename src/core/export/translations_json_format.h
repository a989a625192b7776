#pragma once
// Key -> text JSON with a metadata block.

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

Rendered render_translations_json(const i18n::StringRecordList& records,
                                  const ExportContext& context);

}  // namespace vantorell::exports
