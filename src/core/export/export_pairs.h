#pragma once
// The export pair rule: how a string record becomes a key and a value in the key -> text formats.

#include <string>
#include <vector>

#include "core/i18n/string_record.h"

namespace vantorell::exports {

struct ExportPair {
    std::string key;
    std::string value;
    bool operator==(const ExportPair&) const = default;
};

// The generated key when the record has one, else its id as text ("" without an id).
std::string pair_key(const i18n::StringRecord& record);
// The translation, else `translated`, else the source text.
std::string pair_value(const i18n::StringRecord& record);

// Every pair with a non-empty key and value, in list order, repeats kept.
std::vector<ExportPair> collect_pairs(const i18n::StringRecordList& records);
// Merged by key: a key that comes again keeps its first place and takes the later value.
std::vector<ExportPair> merge_pairs(const std::vector<ExportPair>& pairs);
// The distinct non-empty keys in first-seen order; the value plays no part.
std::vector<std::string> collect_keys(const i18n::StringRecordList& records);

}  // namespace vantorell::exports
