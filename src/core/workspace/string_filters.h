#pragma once
// The strings tab's filters: by type, by status and by a plain-text search.

#include <string>
#include <vector>

#include "core/i18n/string_record.h"

namespace vantorell::workspace {

struct FilterState {
    std::string type = "All types";
    std::string status = "All situations";
    std::string search;  // lower-cased and trimmed

    bool active() const { return type != "All types" || status != "All situations" || !search.empty(); }
};

const std::vector<std::string>& type_filter_labels();
const std::vector<std::string>& status_filter_labels();

// The search text as the filters use it: lower-cased and trimmed.
std::string normalize_search(const std::string& typed);

bool passes_filters(const i18n::StringRecord& record, const FilterState& filters);

// The records of `source` that pass, in order.
i18n::StringRecordList apply_filters(const i18n::StringRecordList& source, const FilterState& filters);

}  // namespace vantorell::workspace
