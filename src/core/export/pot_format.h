#pragma once
// Gettext POT template: the distinct keys with empty translations.

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

Rendered render_pot(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
