#pragma once
// The language pattern table: per language a display name, file suffixes, string-literal
// patterns and user-interface patterns (capture group 1 is the text).

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/regex/regex.h"

namespace vantorell::scan {

struct CompiledLanguage {
    std::string key;
    std::string name;
    std::vector<std::string> extensions;
    std::vector<regex::Regex> patterns;      // compiled in table order, failed ones left out
    std::vector<regex::Regex> gui_patterns;
};

class CompiledPatternTable {
public:
    // Compiles every object entry in table order with the multi-line and dot-all flags. A
    // pattern that does not compile is left out with a console line.
    static CompiledPatternTable compile(const nlohmann::ordered_json& table);

    const std::vector<CompiledLanguage>& languages() const { return languages_; }
    const CompiledLanguage* find(const std::string& key) const;
    // The first entry, in table order, that lists `suffix`; null when none does.
    const CompiledLanguage* owner_of(const std::string& suffix) const;

private:
    std::vector<CompiledLanguage> languages_;
    std::unordered_map<std::string, std::size_t> by_key_;
    std::unordered_map<std::string, std::size_t> owner_by_suffix_;
};

// The table used when no table file can be loaded: Python only.
nlohmann::ordered_json builtin_pattern_table();

}  // namespace vantorell::scan
