#pragma once
// The full scan's engine: reads the language pattern table, collects every file of the chosen
// languages' suffixes under a project folder, runs the owning language's patterns over each
// file and returns every captured text. Files are read and matched on a pool of threads while
// events and items are still delivered in file order on the calling thread.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/scan/pattern_scan_result.h"
#include "core/scan/pattern_table.h"
#include "core/scan/scan_event.h"

namespace vantorell::scan {

class MultiLanguageScanner {
public:
    // Loads `patterns_file` when it names an existing file, else `default_table` when that
    // exists, else the built-in Python table. Never fails.
    explicit MultiLanguageScanner(const std::optional<std::filesystem::path>& patterns_file = {},
                                  const std::filesystem::path& default_table = {});

    // Reads and compiles a table; on any failure the built-in table is used.
    void load_patterns(const std::filesystem::path& patterns_file);

    // `languages`: keys to scan in this order; none or empty scans every table language.
    // `include_app_code` and `source_lang_filter` are accepted for callers and have no effect.
    PatternScanResult scan_project(const std::string& project_path,
                                   const std::optional<std::vector<std::string>>& languages = {},
                                   bool include_app_code = true,
                                   const std::optional<std::string>& source_lang_filter = {},
                                   const ScanCallback& gui_callback = {});

    // Threads that read and match files; 0 means one per core.
    void set_threads(unsigned threads) { threads_ = threads; }

    const nlohmann::ordered_json& patterns() const { return patterns_; }
    const CompiledPatternTable& compiled_patterns() const { return compiled_; }

private:
    void use_builtin_table();

    nlohmann::ordered_json patterns_;
    CompiledPatternTable compiled_;
    unsigned threads_ = 0;
};

// Runs one language's patterns over a file's text and returns the items it yields, in pattern
// order then match order. Console lines (a pattern that failed) are added to `notes`.
std::vector<PatternScanItem> scan_text(const std::string& text, const std::string& file,
                                       const CompiledLanguage& language,
                                       std::vector<std::string>& notes);

// Whether a captured group is kept: longer than two characters and holding a letter.
bool is_translatable_capture(std::string_view group);

}  // namespace vantorell::scan
