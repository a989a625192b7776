/*
 * Computes total, translated, remaining and percentage over a list of records: by text over the
 * whole workspace and by status over the filtered list.
 */
#include "core/workspace/translation_figures.h"

#include "core/text/py_text.h"

namespace vantorell::workspace {

namespace {

// translation takes precedence, and translated is read only when translation is empty, so a
// whitespace-only translation hides a filled translated field.
bool counts_as_translated(const i18n::StringRecord& r) {
    std::string value = r.translation;
    if (value.empty() && r.translated) value = *r.translated;
    return !text::py_strip(value).empty() && value != "(Translation failed)";
}

// An empty list gives 0% instead of a division by zero; 3 of 12 gives 25.0.
double percent(std::int64_t part, std::int64_t total) {
    return total == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(total) * 100.0;
}

}  // namespace

TranslationFigures whole_list_figures(const i18n::StringRecordList& all) {
    TranslationFigures f;
    f.total = static_cast<std::int64_t>(all.size());
    for (const auto& r : all) f.translated += counts_as_translated(*r) ? 1 : 0;
    f.remaining = f.total - f.translated;
    f.percentage = percent(f.translated, f.total);
    return f;
}

TranslationFigures filtered_figures(const i18n::StringRecordList& filtered) {
    TranslationFigures f;
    f.total = static_cast<std::int64_t>(filtered.size());
    for (const auto& r : filtered) {
        // Both spellings count: the lower-case status that the run writes and the capitalised one
        // it treats as saved by the user.
        if (r->status == "translated" || r->status == "Translated") ++f.translated;
    }
    f.remaining = f.total - f.translated;  // untranslated and fuzzy alike
    f.percentage = percent(f.translated, f.total);
    return f;
}

std::string percent_label_text(double percentage) {
    return text::format_fixed(percentage, 0) + "%";
}

}  // namespace vantorell::workspace
