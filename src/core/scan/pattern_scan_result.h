#pragma once
// What the pattern-table scanner hands back.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vantorell::scan {

struct PatternScanItem {
    std::string file;          // full path
    std::int64_t line = 0;     // 1-based line of the start of the whole match
    std::string text;          // the captured text without surrounding white space
    std::string type = "string";
    std::string language;      // the owning entry's display name
    std::string framework;     // the owning entry's key
    std::string original;      // same as text
    std::string translated;    // always empty
    bool approved = false;
};

struct LanguageStat {
    std::string key;
    std::int64_t files = 0;
    std::int64_t strings = 0;
    std::string name;
};

struct PatternScanStatistics {
    std::int64_t total_strings = 0;
    std::int64_t scanned_files = 0;
    std::vector<LanguageStat> languages;  // in the order the languages first yielded texts
};

struct PatternScanResult {
    std::optional<std::string> error;                 // "Project path not found"
    std::vector<PatternScanItem> strings;
    std::optional<PatternScanStatistics> statistics;  // absent for an empty early result
};

nlohmann::ordered_json to_json(const PatternScanItem& item);
nlohmann::ordered_json to_json(const PatternScanResult& result);

}  // namespace vantorell::scan
