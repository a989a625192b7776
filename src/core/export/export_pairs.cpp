/*
 * Turns each record into a key and a value: the key comes from the generated key or else the id,
 * and the value from the translation, then `translated`, then the source text. Every part is
 * cleaned of invalid UTF-8. The formats then use the raw pairs, the pairs merged by key, or the
 * distinct keys alone.
 */
#include "core/export/export_pairs.h"

#include <unordered_map>
#include <unordered_set>

#include "core/export/export_common.h"
#include "core/text/utf8.h"

namespace vantorell::exports {

std::string pair_key(const i18n::StringRecord& record) {
    // A key that is present but empty falls back to the id.
    if (record.vantorell_key && !record.vantorell_key->empty()) {
        return text::replace_invalid_utf8(*record.vantorell_key);
    }
    return text::replace_invalid_utf8(value_text(record.id));
}

std::string pair_value(const i18n::StringRecord& record) {
    if (!record.translation.empty()) return text::replace_invalid_utf8(record.translation);
    if (record.translated && !record.translated->empty()) {
        return text::replace_invalid_utf8(*record.translated);
    }
    return text::replace_invalid_utf8(record.text);
}

std::vector<ExportPair> collect_pairs(const i18n::StringRecordList& records) {
    std::vector<ExportPair> pairs;
    pairs.reserve(records.size());
    for (const auto& record : records) {
        ExportPair pair{pair_key(*record), pair_value(*record)};
        // A record that lacks either side is dropped entirely.
        if (pair.key.empty() || pair.value.empty()) continue;
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

std::vector<ExportPair> merge_pairs(const std::vector<ExportPair>& pairs) {
    std::vector<ExportPair> merged;
    std::unordered_map<std::string, std::size_t> at;
    for (const ExportPair& pair : pairs) {
        // `at` maps each key to its slot in merged. For example, (a,1),(b,2),(a,3) gives
        // (a,3),(b,2).
        const auto [it, inserted] = at.try_emplace(pair.key, merged.size());
        if (inserted) {
            merged.push_back(pair);
        } else {
            merged[it->second].value = pair.value;
        }
    }
    return merged;
}

std::vector<std::string> collect_keys(const i18n::StringRecordList& records) {
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    for (const auto& record : records) {
        std::string key = pair_key(*record);
        // insert returns false for a repeat, so only the first occurrence is kept.
        if (key.empty() || !seen.insert(key).second) continue;
        keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace vantorell::exports
