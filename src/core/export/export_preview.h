#pragma once
// The text of the export tab's preview pane.

#include <cstdint>
#include <string>

#include "core/i18n/string_record.h"

namespace vantorell::exports {

inline constexpr const char* kPreviewInitialText =
    "Output preview...\n\nSelect a format to see preview.";
inline constexpr const char* kPreviewNoScanText = "⚠️ First, scan a project";

struct PreviewFigures {
    std::string project_name;  // "Unknown" before a folder was chosen
    std::int64_t total = 0;
    std::int64_t translated = 0;  // records with a non-empty `translated`
};

PreviewFigures preview_figures(const std::string& project_name,
                               const i18n::StringRecordList& records);

std::string export_preview_text(const PreviewFigures& figures, const std::string& range,
                                const std::string& encoding);

}  // namespace vantorell::exports
