#pragma once
// Translation figures over the whole workspace and over the filtered list.

#include <cstdint>
#include <string>

#include "core/i18n/string_record.h"

namespace vantorell::workspace {

struct TranslationFigures {
    std::int64_t total = 0;
    std::int64_t translated = 0;
    std::int64_t remaining = 0;
    double percentage = 0.0;
};

// Whole workspace: a record is translated when its translation (else `translated`) is not blank
// and is not "(Translation failed)".
TranslationFigures whole_list_figures(const i18n::StringRecordList& all);
// Filtered list: by status; remaining counts untranslated and fuzzy records.
TranslationFigures filtered_figures(const i18n::StringRecordList& filtered);

// "42%": the percentage rounded to a whole number.
std::string percent_label_text(double percentage);

}  // namespace vantorell::workspace
