/*
 * Builds a project's locale JSON for one target language and writes it to
 * vantorell/locale/<code>.json under the project root. export_project_locale resolves the language
 * code and creates the folder. build_project_locale then gives each non-blank record a key, taken
 * from the generator's hierarchical map or from fallback_key, and stores that key back on the
 * record. The key count and the first few keys go to the console, and project_locale_message
 * formats the result for the user.
 */
#include "core/export/project_locale.h"

#include <stdexcept>

#include "core/export/export_common.h"
#include "core/i18n/key_generator.h"
#include "core/log/console.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"
#include "core/translate/md5.h"
#include "core/workspace/language_labels.h"

namespace vantorell::exports {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSampleCount = 5;

// For a record the key map does not hold: file stem, line and a digest of the text.
std::string fallback_key(const i18n::StringRecord& record, const std::string& trimmed) {
    const std::string stem = record.file.empty() ? std::string("unknown") : path_stem(record.file);
    const std::string line = record.line.is_null() ? std::string("0") : value_text(record.line);
    return stem + "_" + line + "_" + translate::md5_hex(trimmed).substr(0, 6);
}

// The order is the reverse of the per-file export: translated first, then translation, then the
// trimmed source. Blank records are skipped before this, so no value is empty.
std::string locale_value(const i18n::StringRecord& record, const std::string& trimmed) {
    if (record.translated && !record.translated->empty()) return *record.translated;
    if (!record.translation.empty()) return record.translation;
    return trimmed;
}

// Only ASCII letters, digits, "-" and "_" pass, so the code cannot put a separator or a dot into
// the file name: "pt-BR" passes and "../x" fails.
bool is_plain_code(const std::string& code) {
    if (code.empty()) return false;
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

ProjectLocale build_project_locale(const i18n::StringRecordList& records, const std::string& code,
                                   text::Clock::time_point now) {
    const i18n::KeyMap keys = i18n::KeyGenerator::smart_key_generation(records, "hierarchical");
    const std::string generated_at = text::format_local(now, text::kStampSeconds);

    io::Json translations = io::Json::object();
    for (const auto& record : records) {
        const std::string trimmed = text::py_strip(record->text);
        // Blank records are skipped entirely and keep whatever vantorell_key they had.
        if (trimmed.empty()) continue;
        // A record with a null id cannot be looked up and always takes the fallback key.
        const std::string* mapped = record->id.is_null() ? nullptr : keys.find(record->id);
        std::string key = mapped ? *mapped : fallback_key(*record, trimmed);
        // When two records share a key, the later record's value stays.
        translations[key] = locale_value(*record, trimmed);
        // The key is written back into the shared record, where the per-file export's entry_key
        // later picks it up.
        record->vantorell_key = std::move(key);
    }

    ProjectLocale locale;
    // key_count counts distinct keys, while total_strings below counts every record, blank ones
    // included.
    locale.key_count = translations.size();
    // Samples follow the JSON object's iteration order, up to kSampleCount (5).
    for (const auto& [key, value] : translations.items()) {
        if (locale.samples.size() == kSampleCount) break;
        locale.samples.emplace_back(key, value.get<std::string>());
    }
    locale.document = {
        {"metadata",
         {{"generated_by", "Vantorell"},
          {"language", code},
          {"total_strings", records.size()},
          {"generated_at", generated_at}}},
        {"translations", std::move(translations)},
    };
    return locale;
}

std::string locale_code_of(const std::string& label) {
    // The label resolves through workspace::language_code_of with "en" as its second argument. A
    // code that fails is_plain_code is refused before any folder is made.
    const std::string code = workspace::language_code_of(label, "en");
    if (!is_plain_code(code)) {
        throw std::invalid_argument("The language code \"" + code +
                                    "\" cannot be used as a file name.");
    }
    return code;
}

ProjectLocaleResult export_project_locale(const i18n::StringRecordList& records,
                                          const fs::path& root, const std::string& target_label,
                                          text::Clock::time_point now) {
    ProjectLocaleResult result;
    result.code = locale_code_of(target_label);
    const fs::path folder = root / "vantorell" / "locale";
    std::error_code ec;
    // create_directories sets no error when the folder already exists, so only a real failure
    // throws.
    fs::create_directories(folder, ec);
    if (ec) {
        throw std::runtime_error("Cannot create the folder " + folder.string() + ": " +
                                 ec.message());
    }
    // This runs only after the folder exists, so a folder failure leaves the records' keys
    // unchanged.
    const ProjectLocale locale = build_project_locale(records, result.code, now);
    result.path = folder / (result.code + ".json");
    result.key_count = locale.key_count;

    const io::WriteResult written =
        io::write_file_atomic(result.path, platform_lines(io::dump_json(locale.document)));
    // A write failure throws after the records already carry their new keys.
    if (!written) throw std::runtime_error(written.error);

    log::console("🌍 Vantorell locale created: " + result.path.string());
    log::console("🔑 Keys generated: " + std::to_string(result.key_count) + " (Readable keys)");
    log::console("\n📋 Sample keys generated:");
    std::size_t number = 0;
    for (const auto& [key, value] : locale.samples) {
        log::console("  " + std::to_string(++number) + ". " + key);
        // Each sample value is cut to 50 by cp_left, and "..." is always appended, even to short
        // values.
        log::console("     → " + text::cp_left(value, 50) + "...");
    }
    return result;
}

std::string project_locale_message(const ProjectLocaleResult& result) {
    return "✅ Language file created with readable keys:\n" + result.path.string() +
           "\n\n📊 Total keys: " + std::to_string(result.key_count) + "\n🌐 Language: " + result.code;
}

}  // namespace vantorell::exports
