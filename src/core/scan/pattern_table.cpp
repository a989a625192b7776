/*
 * Turns the parsed JSON table into CompiledLanguage records kept in table order, plus two index
 * maps: one by key, and one from each suffix to the first entry that lists it. Malformed parts are
 * dropped rather than failing the table. Non-object entries are skipped and non-string extensions
 * ignored. A pattern that is not a string or does not compile is logged and left out.
 */
#include "core/scan/pattern_table.h"

#include "core/log/console.h"

namespace vantorell::scan {

namespace {

std::vector<regex::Regex> compile_list(const nlohmann::ordered_json& entry, const char* field,
                                       const std::string& key, const char* what) {
    std::vector<regex::Regex> compiled;
    const auto it = entry.find(field);
    // A missing or non-array field gives an empty list, so an entry can own suffixes with no
    // patterns.
    if (it == entry.end() || !it->is_array()) return compiled;
    for (const auto& pattern : *it) {
        try {
            // A non-string pattern goes through the same catch as a compile failure, giving one
            // console line.
            if (!pattern.is_string()) throw regex::RegexError("pattern is not a text");
            compiled.emplace_back(pattern.get<std::string>(), regex::kMultiline | regex::kDotAll);
        } catch (const std::exception& e) {
            log::console(std::string("⚠️ Error compiling ") + what + "pattern for " + key + ": " +
                         e.what());
        }
    }
    return compiled;
}

}  // namespace

CompiledPatternTable CompiledPatternTable::compile(const nlohmann::ordered_json& table) {
    CompiledPatternTable out;
    if (!table.is_object()) return out;
    for (const auto& [key, entry] : table.items()) {
        if (!entry.is_object()) continue;
        CompiledLanguage lang;
        lang.key = key;
        const auto name = entry.find("name");
        // The display name falls back to the key when absent or not a string.
        lang.name = name != entry.end() && name->is_string() ? name->get<std::string>() : key;
        const auto exts = entry.find("extensions");
        if (exts != entry.end() && exts->is_array()) {
            for (const auto& ext : *exts) {
                if (ext.is_string()) lang.extensions.push_back(ext.get<std::string>());
            }
        }
        lang.patterns = compile_list(entry, "patterns", key, "");
        lang.gui_patterns = compile_list(entry, "gui_patterns", key, "GUI ");

        const std::size_t index = out.languages_.size();
        out.by_key_.emplace(key, index);
        // emplace keeps an existing mapping, so when two entries list the same suffix the one
        // earlier in the table owns it.
        for (const auto& ext : lang.extensions) out.owner_by_suffix_.emplace(ext, index);
        out.languages_.push_back(std::move(lang));
    }
    return out;
}

const CompiledLanguage* CompiledPatternTable::find(const std::string& key) const {
    const auto it = by_key_.find(key);
    // The pointer points into languages_ and stays valid only while this table object is neither
    // replaced nor destroyed.
    return it == by_key_.end() ? nullptr : &languages_[it->second];
}

const CompiledLanguage* CompiledPatternTable::owner_of(const std::string& suffix) const {
    const auto it = owner_by_suffix_.find(suffix);
    return it == owner_by_suffix_.end() ? nullptr : &languages_[it->second];
}

nlohmann::ordered_json builtin_pattern_table() {
    nlohmann::ordered_json table;
    table["python"] = {
        {"name", "Python"},
        {"extensions", {".py"}},
        {"patterns", {R"(["']([^"']*)["'])", R"(f["']([^"']*)["'])", R"(print\(["']([^"']*)["']\))"}},
        {"gui_patterns", nlohmann::ordered_json::array()},
    };
    return table;
}

}  // namespace vantorell::scan
