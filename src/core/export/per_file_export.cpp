/*
 * Splits records by source file and renders one locale JSON document per file, then writes those
 * documents into one folder. render_per_file groups records in first-seen order, keys each entry
 * through entry_key, fills it from entry_value, derives an output name from safe_stem and makes
 * the names distinct with unique_names. write_per_file writes the prepared texts in order and
 * stops at the first failure. per_file_message summarises the file and key counts that
 * write_per_file returns.
 */
#include "core/export/per_file_export.h"

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "core/i18n/key_generator.h"
#include "core/io/json_file.h"
#include "core/text/utf8.h"

namespace vantorell::exports {
namespace {

struct Group {
    std::string source_file;
    io::Json translations = io::Json::object();
};

// Without a non-empty vantorell_key, the key falls back to "string_" plus the id as text, e.g.
// "string_17".
std::string entry_key(const i18n::StringRecord& record) {
    if (record.vantorell_key && !record.vantorell_key->empty()) return *record.vantorell_key;
    return "string_" + value_text(record.id);
}

// The translation field wins over translated. When neither is set the value is an empty string, so
// the key is still exported.
std::string entry_value(const i18n::StringRecord& record) {
    if (!record.translation.empty()) return record.translation;
    if (record.translated && !record.translated->empty()) return *record.translated;
    return {};
}

std::string output_name(const std::string& stem) {
    return stem + "_locale.json";
}

// Natural names first, so that a numbered name never takes the natural name of a later group.
std::vector<std::string> unique_names(const std::vector<std::string>& stems) {
    std::unordered_set<std::string> taken;
    std::vector<bool> keeps(stems.size(), false);
    for (std::size_t i = 0; i < stems.size(); ++i) {
        // First pass: an index keeps its natural name only if no earlier stem produced the same
        // name.
        keeps[i] = taken.insert(output_name(stems[i])).second;
    }
    std::vector<std::string> names(stems.size());
    for (std::size_t i = 0; i < stems.size(); ++i) {
        if (keeps[i]) {
            names[i] = output_name(stems[i]);
            continue;
        }
        // Example: stems {"app", "app", "app_2"}. The first pass reserves app_locale.json and
        // app_2_locale.json. Index 1 then tries n=2, which is taken, and gets app_3_locale.json.
        for (int n = 2;; ++n) {
            std::string candidate = output_name(stems[i] + "_" + std::to_string(n));
            if (taken.insert(candidate).second) {
                names[i] = std::move(candidate);
                break;
            }
        }
    }
    return names;
}

}  // namespace

std::string safe_stem(std::string_view file) {
    const std::string stem = path_stem(file);
    std::string out;
    for (std::size_t pos = 0; pos < stem.size();) {
        const std::size_t start = pos;
        // decode_next moves pos past one code point. A kept character is copied with all its
        // bytes, while a rejected one becomes a single "_" however many bytes it had.
        const char32_t cp = text::decode_next(stem, pos);
        const bool keep = i18n::is_py_word_char(cp) || cp == U'-' || cp == U'.' || cp == U' ';
        if (keep) {
            out.append(stem, start, pos - start);
        } else {
            out.push_back('_');
        }
    }
    return out;
}

std::vector<PerFileOutput> render_per_file(const i18n::StringRecordList& records,
                                           const ExportContext& context) {
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> at;
    for (const auto& record : records) {
        // Records with an empty file name share one "unknown" group.
        const std::string source = record->file.empty() ? std::string("unknown") : record->file;
        // try_emplace stores the new group's index only on first sight, which keeps the groups in
        // order of first appearance. A repeated key within a group overwrites the earlier value,
        // so keys counts distinct keys.
        const auto [it, inserted] = at.try_emplace(source, groups.size());
        if (inserted) groups.push_back({source});
        groups[it->second].translations[entry_key(*record)] = entry_value(*record);
    }

    std::vector<std::string> stems;
    for (const Group& group : groups) stems.push_back(safe_stem(group.source_file));
    const auto names = unique_names(stems);

    // One stamp is taken for every output, so all files of one run agree.
    const std::string stamp = text::iso_local(context.now);
    std::vector<PerFileOutput> outputs;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        PerFileOutput output;
        output.file_name = names[i];
        output.source_file = groups[i].source_file;
        output.keys = groups[i].translations.size();
        const io::Json document = {
            {"metadata",
             {{"source_file", groups[i].source_file},
              {"total_keys", output.keys},
              {"export_format", "JSON (per-file)"},
              {"timestamp", stamp}}},
            {"translations", groups[i].translations},
        };
        output.text = platform_lines(io::dump_json(document));
        outputs.push_back(std::move(output));
    }
    return outputs;
}

PerFileResult write_per_file(const std::filesystem::path& folder,
                             const std::vector<PerFileOutput>& outputs) {
    PerFileResult result;
    for (const PerFileOutput& output : outputs) {
        const io::WriteResult written =
            io::write_file_atomic(folder / output.file_name, output.text);
        // Throwing ends the loop, so the returned counts never reach the caller and no later file
        // is attempted.
        if (!written) throw std::runtime_error(written.error);
        ++result.files;
        result.keys += output.keys;
    }
    return result;
}

std::string per_file_message(const PerFileResult& result, const std::filesystem::path& folder) {
    return "✅ " + std::to_string(result.files) + " files created\n📁 Path: " + folder.string() +
           "\n🔑 Total keys: " + std::to_string(result.keys);
}

}  // namespace vantorell::exports
