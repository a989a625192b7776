/*
 * Converts scan items and results to ordered JSON, keeping fields in the order written. A result
 * gets "error" first when set, then a data object with the strings and, when statistics exist, the
 * totals and a per-language object keyed by language key.
 */
#include "core/scan/pattern_scan_result.h"

namespace vantorell::scan {

nlohmann::ordered_json to_json(const PatternScanItem& item) {
    return {{"file", item.file},           {"line", item.line},
            {"text", item.text},           {"type", item.type},
            {"language", item.language},   {"framework", item.framework},
            {"original", item.original},   {"translated", item.translated},
            {"approved", item.approved}};
}

nlohmann::ordered_json to_json(const PatternScanResult& result) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (result.error) out["error"] = *result.error;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // "strings" is always present, even for an early empty result.
    data["strings"] = nlohmann::ordered_json::array();
    for (const auto& item : result.strings) data["strings"].push_back(to_json(item));
    if (result.statistics) {
        nlohmann::ordered_json languages = nlohmann::ordered_json::object();
        for (const auto& stat : result.statistics->languages) {
            languages[stat.key] = {{"files", stat.files}, {"strings", stat.strings}, {"name", stat.name}};
        }
        data["statistics"] = {{"total_strings", result.statistics->total_strings},
                              {"scanned_files", result.statistics->scanned_files},
                              {"languages", languages}};
    }
    out["data"] = std::move(data);
    return out;
}

}  // namespace vantorell::scan
