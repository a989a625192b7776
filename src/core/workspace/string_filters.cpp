/*
 * Filters the shared record list by the three controls of the strings tab: a type label, a status
 * label and a search text. Each label is turned into its internal value through a fixed
 * label-to-value table, where an empty value means no filtering on that control. A record must
 * pass all three tests. apply_filters returns a new list of the matching records' shared pointers,
 * in their original order. The search text is compared as given against lower-cased fields, so
 * callers pass it through normalize_search first.
 */
#include "core/workspace/string_filters.h"

#include <utility>

#include "core/text/py_text.h"

namespace vantorell::workspace {
using i18n::StringRecord;

namespace {

const std::vector<std::pair<std::string, std::string>>& type_values() {
    static const std::vector<std::pair<std::string, std::string>> values = {
        {"All types", ""},
        {"Menus and buttons", "menu"},
        {"Error messages", "error"},
        {"User interface texts", "ui_text"},
        {"Titles and tags", "label"},
        {"Notification messages", "info"},
        {"Comments and explanations", "comment"},
        {"Fixed values", "constant"},
        {"Other cases", "other"},
    };
    return values;
}

const std::vector<std::pair<std::string, std::string>>& status_values() {
    static const std::vector<std::pair<std::string, std::string>> values = {
        {"All situations", ""},
        {"Only translated ones", "translated"},
        {"Only untranslated ones", "untranslated"},
        {"Just need to review", "fuzzy"},
    };
    return values;
}

std::string value_of(const std::vector<std::pair<std::string, std::string>>& table,
                     const std::string& label) {
    for (const auto& [l, v] : table) {
        if (l == label) return v;
    }
    // An unknown label gives an empty value, which turns that filter off.
    return {};
}

bool passes_type(const StringRecord& r, const std::string& wanted) {
    if (wanted.empty()) return true;
    // A record with no element counts as "other".
    const std::string type = r.element.value_or("other");
    if (wanted == "other") {
        for (const char* known : {"menu", "error", "ui_text", "label", "info", "comment", "constant"}) {
            if (type == known) return false;
        }
        return true;
    }
    // Besides an exact match, a lower-cased type that contains the value passes, so "Menu_bar"
    // passes the menu filter.
    return type == wanted || text::py_lower(type).find(wanted) != std::string::npos;
}

std::string normalized_status(const std::string& status) {
    if (status == "Translated") return "translated";
    if (status == "⏳ Not translated" || status == "not translated" || status == "❌ Not translated" ||
        status == "failed") {
        return "untranslated";
    }
    if (status == "⚠ Need to review" || status == "Need to review") return "fuzzy";
    return status;
}

bool passes_status(const StringRecord& r, const std::string& wanted) {
    if (wanted.empty()) return true;
    // An empty status counts as untranslated. Statuses that match none of the known spellings are
    // compared unchanged, so "translated" still matches the translated filter.
    return normalized_status(r.status.empty() ? "untranslated" : r.status) == wanted;
}

bool contains_lower(const std::string& field, const std::string& needle) {
    return text::py_lower(field).find(needle) != std::string::npos;
}

bool passes_search(const StringRecord& r, const std::string& search) {
    if (search.empty()) return true;
    // The search reads translated when the record has that field, and translation otherwise.
    const std::string translation = r.translated ? *r.translated : r.translation;
    return contains_lower(r.text, search) || contains_lower(translation, search) ||
           contains_lower(r.file, search) || contains_lower(r.context.value_or(""), search) ||
           contains_lower(r.element.value_or(""), search) ||
           contains_lower(r.framework.value_or(""), search);
}

std::vector<std::string> labels_of(const std::vector<std::pair<std::string, std::string>>& table) {
    std::vector<std::string> labels;
    for (const auto& entry : table) labels.push_back(entry.first);
    return labels;
}

}  // namespace

const std::vector<std::string>& type_filter_labels() {
    static const std::vector<std::string> labels = labels_of(type_values());
    return labels;
}

const std::vector<std::string>& status_filter_labels() {
    static const std::vector<std::string> labels = labels_of(status_values());
    return labels;
}

// Lower-casing and stripping here produce the lower-case needle that contains_lower expects.
std::string normalize_search(const std::string& typed) { return text::py_strip(text::py_lower(typed)); }

bool passes_filters(const StringRecord& record, const FilterState& filters) {
    return passes_type(record, value_of(type_values(), filters.type)) &&
           passes_status(record, value_of(status_values(), filters.status)) &&
           passes_search(record, filters.search);
}

i18n::StringRecordList apply_filters(const i18n::StringRecordList& source, const FilterState& filters) {
    i18n::StringRecordList out;
    for (const auto& record : source) {
        if (passes_filters(*record, filters)) out.push_back(record);
    }
    return out;
}

}  // namespace vantorell::workspace
