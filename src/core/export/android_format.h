#pragma once
// Android string resources (res/values/strings.xml).

#include <string>
#include <string_view>

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

// The resource name of a key: lower-cased, blanks and hyphens made underscores.
std::string android_name(std::string_view key);
// Android's own escaping on top of XML's: the resource compiler rejects a bare apostrophe,
// drops bare double quotes, reads a leading @ or ? as a reference and folds raw line breaks.
std::string android_escape(std::string_view value);

Rendered render_android(const i18n::StringRecordList& records, const ExportContext& context);

}  // namespace vantorell::exports
