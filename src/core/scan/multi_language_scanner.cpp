/*
 * Compiles a language pattern table, then scans a project in four stages: walk it for files whose
 * names end in a chosen language's suffix, map each file to the table entry owning its suffix, run
 * that entry's patterns over the file on an OrderedFilePipeline, and take the outcomes back on the
 * calling thread in file order. There the scanner sends scan_file and strings_found events, prints
 * each file's notes and tallies per-language statistics. A false answer to start_scan, or to a
 * file's first scan_file event, ends the scan early. The pipeline is stopped, joining its threads,
 * before the result returns.
 */
#include "core/scan/multi_language_scanner.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/io/file_walk.h"
#include "core/io/json_file.h"
#include "core/io/source_text.h"
#include "core/log/console.h"
#include "core/scan/ordered_file_pipeline.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"

namespace vantorell::scan {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Joins at most `limit` keys with commas, so keys a, b, c with a limit of 2 give "a, b".
std::string join_first(const std::vector<std::string>& keys, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < limit; ++i) {
        if (i) out += ", ";
        out += keys[i];
    }
    return out;
}

// Matches file names against a set of suffixes, checking only the tail lengths that occur.
class SuffixSet {
public:
    // Each distinct length is kept once, so matches does one lookup per length rather than one per
    // suffix; with .py, .js and .html the lengths are 3 and 5.
    explicit SuffixSet(const std::vector<std::string>& suffixes) {
        for (const auto& s : suffixes) {
            // A repeated suffix fails the insert and adds no length.
            if (set_.insert(s).second && std::find(lengths_.begin(), lengths_.end(), s.size()) ==
                                             lengths_.end()) {
                lengths_.push_back(s.size());
            }
        }
    }
    bool matches(std::string_view name) const {
        for (std::size_t len : lengths_) {
            // The length guard keeps substr inside the name; a name equal to a suffix, such as
            // ".py", matches.
            if (len <= name.size() && set_.count(std::string(name.substr(name.size() - len)))) {
                return true;
            }
        }
        return false;
    }
    std::size_t size() const { return set_.size(); }

private:
    std::unordered_set<std::string> set_;
    std::vector<std::size_t> lengths_;
};

}  // namespace

bool is_translatable_capture(std::string_view group) {
    // Length in characters, taken before white space is removed.
    if (text::cp_length(group) <= 2) return false;
    // Digits only, or no letter of any script: a letter anywhere settles both.
    for (std::size_t pos = 0; pos < group.size();) {
        // decode_next moves pos past one code point; u_isalpha accepts letters of any script, so
        // "123" or "---" fall through to false while "abc" returns true.
        if (u_isalpha(static_cast<UChar32>(text::decode_next(group, pos)))) return true;
    }
    return false;
}

std::vector<PatternScanItem> scan_text(const std::string& text, const std::string& file,
                                       const CompiledLanguage& language,
                                       std::vector<std::string>& notes) {
    std::vector<PatternScanItem> items;
    // The line index is built once per file so every match's line lookup reuses it.
    const io::LineIndex lines(text);
    const auto run = [&](const regex::Regex& pattern) {
        // Group 1 carries the text, so a pattern with no capture group yields nothing.
        if (pattern.groups() < 1) return;
        try {
            pattern.finditer(text, [&](const regex::Match& m) {
                // Group 1 can be unmatched when it sits in an optional part of the pattern;
                // returning true keeps finditer going.
                if (!m.matched(1)) return true;
                const std::string_view group = m.group(1);
                if (group.empty() || !is_translatable_capture(group)) return true;
                PatternScanItem item;
                item.file = file;
                // The line is that of the whole match's start, which can differ from the capture's
                // line when the match spans lines.
                item.line = static_cast<std::int64_t>(lines.line_of(m.start()));
                item.text = text::py_strip(group);
                item.language = language.name;
                item.framework = language.key;
                item.original = item.text;
                items.push_back(std::move(item));
                return true;
            });
        } catch (const regex::RegexError& e) {
            notes.push_back("⚠️ Pattern of " + language.key + " stopped on " + file + ": " +
                            e.what() + " (pattern: " + pattern.pattern() + ")");
        }
    };
    for (const auto& pattern : language.patterns) run(pattern);
    for (const auto& pattern : language.gui_patterns) run(pattern);
    return items;
}

MultiLanguageScanner::MultiLanguageScanner(const std::optional<fs::path>& patterns_file,
                                           const fs::path& default_table) {
    // The error_code form of exists reports a path that cannot be checked as missing instead of
    // throwing.
    std::error_code ec;
    if (patterns_file && fs::exists(*patterns_file, ec)) {
        load_patterns(*patterns_file);
    } else if (!default_table.empty() && fs::exists(default_table, ec)) {
        load_patterns(default_table);
    } else {
        log::console("⚠️ Patterns file not found. Using default Python patterns.");
        use_builtin_table();
    }
}

// Sets both members from the same table so patterns() and compiled_patterns() stay in step.
void MultiLanguageScanner::use_builtin_table() {
    patterns_ = builtin_pattern_table();
    compiled_ = CompiledPatternTable::compile(patterns_);
}

void MultiLanguageScanner::load_patterns(const fs::path& patterns_file) {
    try {
        // A read or parse failure lands in the catch, which replaces any earlier table with the
        // built-in one.
        Json table = io::read_json_file(patterns_file);
        log::console("✅ Loaded " + std::to_string(table.size()) + " language patterns");
        // table.size() counts top-level entries, including any that compile later skips as
        // non-objects.
        compiled_ = CompiledPatternTable::compile(table);
        patterns_ = std::move(table);
        std::vector<std::string> keys;
        if (patterns_.is_object()) {
            for (const auto& [key, value] : patterns_.items()) keys.push_back(key);
        }
        log::console("📋 Sample languages: " + join_first(keys, 5));
    } catch (const std::exception& e) {
        log::console(std::string("❌ Error loading patterns: ") + e.what());
        use_builtin_table();
    }
}

PatternScanResult MultiLanguageScanner::scan_project(
    const std::string& project_path, const std::optional<std::vector<std::string>>& languages,
    bool /*include_app_code*/, const std::optional<std::string>& /*source_lang_filter*/,
    const ScanCallback& gui_callback) {
    // Without a callback every event counts as an answer to go on.
    const auto send = [&](const std::string& event, const Json& payload) {
        return gui_callback ? gui_callback(event, payload) : true;
    };

    std::error_code ec;
    const fs::path root(project_path);
    if (!fs::exists(root, ec)) {
        PatternScanResult missing;
        missing.error = "Project path not found";
        return missing;
    }
    // A refusal here returns a result with no statistics and sends no scan_complete.
    if (!send("start_scan", {{"project_name", root.filename().string()}, {"scan_type", "full"}})) {
        return {};
    }

    // The languages to scan, in the order asked for.
    std::vector<const CompiledLanguage*> chosen;
    // Unknown keys are logged and skipped; a key given twice is chosen twice, which changes only
    // the logged and reported lists, since SuffixSet drops repeated suffixes.
    if (languages && !languages->empty()) {
        for (const auto& key : *languages) {
            if (const CompiledLanguage* lang = compiled_.find(key)) {
                chosen.push_back(lang);
            } else {
                log::console("⚠️ Language '" + key + "' not found in patterns");
            }
        }
    } else {
        for (const auto& lang : compiled_.languages()) chosen.push_back(&lang);
    }
    // Nothing to scan: scan_complete reports zeros and the result has no statistics.
    if (chosen.empty()) {
        log::console("⚠️ No supported languages to scan");
        send("scan_complete", {{"total_files", 0}, {"total_strings", 0}});
        return {};
    }

    std::vector<std::string> keys;
    std::vector<std::string> suffixes;
    for (const CompiledLanguage* lang : chosen) {
        keys.push_back(lang->key);
        suffixes.insert(suffixes.end(), lang->extensions.begin(), lang->extensions.end());
    }
    // The "..." is appended even when ten or fewer keys are shown.
    log::console("🔍 Scanning with " + std::to_string(chosen.size()) +
                 " languages: " + join_first(keys, 10) + "...");
    send("scan_language", {{"language", "all"}, {"total_languages", chosen.size()}});

    const SuffixSet wanted(suffixes);
    const std::vector<fs::path> files =
        io::walk_matching(root, [&](std::string_view name) { return wanted.matches(name); });
    log::console("📁 Found " + std::to_string(files.size()) + " files with extensions: " +
                 std::to_string(wanted.size()) + " unique extensions");
    send("scan_language", {{"total_files", files.size()}, {"frameworks", keys}});

    // The owner of each file: the first table entry listing its suffix, chosen or not.
    std::vector<const CompiledLanguage*> owners;
    owners.reserve(files.size());
    for (const auto& path : files) {
        // The key is the lowered suffix, so it finds only extensions written in lower case in the
        // table; a file with no owner is counted as scanned but never read.
        owners.push_back(compiled_.owner_of(text::py_lower(io::python_suffix(path.filename().string()))));
    }

    PatternScanResult result;
    PatternScanStatistics stats;
    // Maps a language key to its slot in stats.languages, so the vector keeps the order in which
    // languages first yielded items.
    std::unordered_map<std::string, std::size_t> stat_index;

    // The task runs on pool threads and captures locals by reference. That holds because stop(),
    // or the destructor, joins the threads before those locals go away.
    OrderedFilePipeline pipeline(files.size(), threads_, [&](std::size_t i) {
        FileOutcome outcome;
        // Files without an owner are never taken; returning at once keeps the worker's cost for
        // them near nothing.
        if (!owners[i]) return outcome;
        std::string text;
        try {
            text = io::read_source_lenient(files[i]);
        } catch (const std::exception&) {
            return outcome;  // an unreadable path yields nothing
        }
        try {
            outcome.items = scan_text(text, files[i].string(), *owners[i], outcome.notes);
        } catch (const std::exception& e) {
            outcome.items.clear();
            outcome.notes.push_back("Error scanning " + files[i].string() + ": " + e.what());
        }
        return outcome;
    });

    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string file = files[i].string();
        // total_strings here is the count before this file.
        Json payload = {{"file_index", i + 1},
                        {"total_files", files.size()},
                        {"file_path", file},
                        {"total_strings", stats.total_strings}};
        // A refusal stops before this file is taken, so scanned_files counts only the files before
        // it; stopping at the third file reports 2.
        if (!send("scan_file", payload)) {
            log::console("🛑 Scan stopped by user");
            break;
        }
        const CompiledLanguage* owner = owners[i];
        if (owner) {
            payload["current_language"] = owner->name;
            // This second event adds the language; its answer is ignored.
            send("scan_file", payload);
            // Indexes passed to take increase with i, as the pipeline requires; files without an
            // owner are skipped, not taken.
            FileOutcome outcome = pipeline.take(i);
            for (const auto& note : outcome.notes) log::console(note);
            if (!outcome.items.empty()) {
                // The current size is the slot a new key would get. For example, the first Python
                // file with items makes slot 0 with zero counts, and the lines below fill it in;
                // languages that yield nothing get no entry.
                auto [it, inserted] = stat_index.emplace(owner->key, stats.languages.size());
                if (inserted) stats.languages.push_back({owner->key, 0, 0, owner->name});
                LanguageStat& stat = stats.languages[it->second];
                stat.files += 1;
                stat.strings += static_cast<std::int64_t>(outcome.items.size());
                stats.total_strings += static_cast<std::int64_t>(outcome.items.size());
                std::move(outcome.items.begin(), outcome.items.end(),
                          std::back_inserter(result.strings));
            }
        }
        // Counts every file reached, including those with no owner or no items.
        stats.scanned_files += 1;
        send("strings_found", {{"total_strings", stats.total_strings}});
    }
    // After a stop this abandons the outcomes not taken and joins the workers.
    pipeline.stop();

    // Sent even after a user stop, with the counts reached so far.
    send("scan_complete",
         {{"total_files", stats.scanned_files}, {"total_strings", stats.total_strings}});
    result.statistics = std::move(stats);
    return result;
}

}  // namespace vantorell::scan
