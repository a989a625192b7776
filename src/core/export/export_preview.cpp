/*
 * Counts the records and those with a non-empty `translated`, then lays the figures, scope and
 * encoding into the preview pane's fixed text.
 */
#include "core/export/export_preview.h"

#include "core/text/py_text.h"

namespace vantorell::exports {

PreviewFigures preview_figures(const std::string& project_name,
                               const i18n::StringRecordList& records) {
    PreviewFigures figures;
    figures.project_name = project_name;
    figures.total = static_cast<std::int64_t>(records.size());
    for (const auto& record : records) {
        // Only `translated` counts here; a record with just `translation` set is not counted as
        // translated.
        if (record->translated && !record->translated->empty()) ++figures.translated;
    }
    return figures;
}

std::string export_preview_text(const PreviewFigures& figures, const std::string& range,
                                const std::string& encoding) {
    // With no records the percentage is 0 rather than a division by zero; 3 of 8 gives 37.5,
    // printed with one decimal.
    const double percent = figures.total > 0 ? static_cast<double>(figures.translated) /
                                                   static_cast<double>(figures.total) * 100.0
                                             : 0.0;
    return "📊 Issue preview\n\n📁 Project information:\n• Name of the project: " +
           figures.project_name +
           "\nTotal number of fields: " + text::format_thousands(figures.total) +
           "\nNumber of translations: " + text::format_thousands(figures.translated) +
           "\nTranslation percentage: " + text::format_fixed(percent, 1) +
           "%\n\nAvailable formats:\n• Full JSON: Contains all scan information\n"
           "• JSON Translations: Only translated strings\n• CSV: can be opened in Excel\n"
           "• Plain text: readable format\n• Excel: full table\n"
           "• Injection: apply to original files\n\n⚙️ Current settings:\nScope: " +
           range + "\n• Encoding: " + encoding + "\n";
}

}  // namespace vantorell::exports
