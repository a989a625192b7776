/*
 * Keeps one FormatSpec per export format, holding its dialog texts, file types, counting function,
 * message patterns and renderer. format_spec finds an entry by its enum value, fill puts values
 * into the message patterns, and dialog_filter and with_default_suffix prepare the save dialog and
 * the chosen path. export_to_file renders the whole file in memory first and writes only when
 * rendering succeeded.
 */
#include "core/export/format_registry.h"

#include <stdexcept>

#include "core/export/android_format.h"
#include "core/export/arb_format.h"
#include "core/export/csv_format.h"
#include "core/export/export_pairs.h"
#include "core/export/full_json_format.h"
#include "core/export/ini_format.h"
#include "core/export/ios_strings_format.h"
#include "core/export/po_format.h"
#include "core/export/pot_format.h"
#include "core/export/text_report_format.h"
#include "core/export/translations_json_format.h"
#include "core/export/xliff_format.h"
#include "core/export/yaml_format.h"
#include "core/io/atomic_file.h"

namespace vantorell::exports {
namespace {

// Counts the pairs before merging, so repeated keys count each time and this can exceed the
// renderer's merged count.
std::size_t count_pairs(const i18n::StringRecordList& records) {
    return collect_pairs(records).size();
}
// Counts distinct non-empty keys, whatever their values.
std::size_t count_keys(const i18n::StringRecordList& records) {
    return collect_keys(records).size();
}
std::size_t count_records(const i18n::StringRecordList& records) {
    return records.size();
}

// The patterns use the placeholders {error}, {n}, {file} and {count}, filled in by fill.
constexpr const char* kAllFiles = "All Files";
constexpr const char* kSaveError = "Error saving file:\n{error}";
constexpr const char* kKeysSaved = "✅ {n} keys saved in {file}";
constexpr const char* kTranslationsSaved = "✅ {n} translations saved in {file}";

}  // namespace

const std::vector<FormatSpec>& export_formats() {
    // Built once on first use; the entries stay in the order listed here, and a lookup walks them
    // in that order.
    static const std::vector<FormatSpec> table = {
        {ExportFormat::TranslationsJson,
         "Translations JSON",
         "_export_translations_json",
         "Save the language file",
         ".json",
         {{"Language JSON", "*.json"}, {kAllFiles, "*"}},
         count_pairs,
         true,
         "📊 Translations to export: {count}\n📁 Export format: JSON\n\nContinue with export?",
         kKeysSaved,
         kSaveError,
         render_translations_json},
        {ExportFormat::Po,
         "PO (Gettext)",
         "_export_translations_po",
         "Save PO file",
         ".po",
         {{"Gettext PO", "*.po"}, {kAllFiles, "*"}},
         count_pairs,
         true,
         nullptr,
         kTranslationsSaved,
         kSaveError,
         render_po},
        {ExportFormat::Pot,
         "POT (Template)",
         "_export_translations_pot",
         "Save POT file",
         ".pot",
         {{"Gettext POT", "*.pot"}, {kAllFiles, "*"}},
         count_keys,
         true,
         nullptr,
         kKeysSaved,
         kSaveError,
         render_pot},
        {ExportFormat::Yaml,
         "YAML",
         "_export_translations_yaml",
         "Save YAML file",
         ".yaml",
         {{"YAML", "*.yaml"}, {"YAML", "*.yml"}, {kAllFiles, "*"}},
         count_pairs,
         true,
         nullptr,
         kTranslationsSaved,
         kSaveError,
         render_yaml},
        {ExportFormat::Ini,
         "INI Config",
         "_export_translations_ini",
         "Save INI file",
         ".ini",
         {{"INI", "*.ini"}, {kAllFiles, "*"}},
         count_pairs,
         true,
         nullptr,
         kTranslationsSaved,
         kSaveError,
         render_ini},
        {ExportFormat::Arb,
         "ARB (Flutter)",
         "_export_translations_arb",
         "Save ARB file",
         ".arb",
         {{"ARB", "*.arb"}, {kAllFiles, "*"}},
         count_pairs,
         true,
         nullptr,
         kTranslationsSaved,
         kSaveError,
         render_arb},
        {ExportFormat::Android,
         "Android XML",
         "_export_translations_android",
         "Save Android strings.xml",
         ".xml",
         {{"Android XML", "*.xml"}, {kAllFiles, "*"}},
         count_pairs,
         true,
         nullptr,
         kTranslationsSaved,
         kSaveError,
         render_android},
        {ExportFormat::IosStrings,
         "iOS Strings",
         "_export_translations_ios",
         "Save iOS strings file",
         ".strings",
         {{"iOS Strings", "*.strings"}, {kAllFiles, "*"}},
         count_pairs,
         true,
         nullptr,
         kTranslationsSaved,
         kSaveError,
         render_ios_strings},
        {ExportFormat::Xliff,
         "XLIFF",
         "_export_translations_xliff",
         "Save XLIFF file",
         ".xliff",
         {{"XLIFF", "*.xliff"}, {"XLIFF", "*.xlf"}, {kAllFiles, "*"}},
         count_pairs,
         true,
         nullptr,
         kTranslationsSaved,
         kSaveError,
         render_xliff},
        {ExportFormat::FullJson,
         "Full JSON",
         "_export_json",
         "Save the Vantorell project",
         ".json",
         {{"Vantorell JSON", "*.json"}},
         count_records,
         false,
         "📊 Strings to export: {count}\n\nExport all strings?",
         "✅ Project saved as {file}\n📊 Total strings: {n}",
         "{error}",
         render_full_json},
        {ExportFormat::Csv,
         "CSV",
         "_export_csv",
         "Save CSV",
         ".csv",
         {{"CSV", "*.csv"}},
         count_records,
         false,
         nullptr,
         "CSV saved successfully",
         "{error}",
         render_csv},
        {ExportFormat::TextReport,
         "Plain Text",
         "_export_text",
         "Save the report",
         ".txt",
         {{"Text", "*.txt"}},
         count_records,
         false,
         nullptr,
         "Report saved successfully",
         "{error}",
         render_text_report},
    };
    return table;
}

// A linear search over the table; a value missing from it throws std::out_of_range.
const FormatSpec& format_spec(ExportFormat format) {
    for (const FormatSpec& format_info : export_formats()) {
        if (format_info.format == format) return format_info;
    }
    throw std::out_of_range("unknown export format");
}

// At each position the names are tried in the given order and the first match is replaced; all
// other characters are copied. Replaced text is not rescanned, and a placeholder not among the
// values stays literal. For example, "{n} keys in {file}" with n = 3 and file = a.json gives "3
// keys in a.json".
std::string fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string out;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        bool replaced = false;
        for (const auto& [name, value] : values) {
            if (pattern.compare(pos, name.size(), name) == 0) {
                out += value;
                pos += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out.push_back(pattern[pos++]);
    }
    return out;
}

// Builds the Qt file-dialog filter; YAML, for example, gives "YAML (*.yaml);;YAML (*.yml);;All
// Files (*)".
std::string dialog_filter(const FormatSpec& format_info) {
    std::string out;
    for (const FileType& type : format_info.file_types) {
        if (!out.empty()) out += ";;";
        out += std::string(type.label) + " (" + type.pattern + ")";
    }
    return out;
}

std::filesystem::path with_default_suffix(const std::filesystem::path& chosen,
                                          std::string_view suffix) {
    // The suffix is added only when the chosen name has no extension: "report" becomes
    // "report.csv", while "out.txt" is left as it is.
    if (chosen.has_extension() || suffix.empty()) return chosen;
    std::filesystem::path out = chosen;
    out += std::string(suffix);
    return out;
}

ExportOutcome export_to_file(const FormatSpec& format_info, const i18n::StringRecordList& records,
                             const ExportContext& context, const std::filesystem::path& path) {
    ExportOutcome outcome;
    // Rendering comes first, so a format error returns before any file is touched.
    const Rendered rendered = format_info.render(records, context);
    if (!rendered.ok()) {
        outcome.error = rendered.error;
        return outcome;
    }
    const io::WriteResult written = io::write_file_atomic(path, rendered.text);
    if (!written) {
        outcome.error = written.error;
        return outcome;
    }
    outcome.ok = true;
    // The count is set only after a successful write; on either failure ok stays false and count
    // stays 0.
    outcome.count = rendered.count;
    return outcome;
}

}  // namespace vantorell::exports
