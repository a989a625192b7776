/*
 * Checks each record's stripped original and translation, and sorts what it finds into issues,
 * which make the report invalid, and warnings, which do not. Only a record with a non-empty
 * original, a non-empty translation and no issue is copied into valid_translations. Every other
 * record counts as invalid. to_json turns the report into ordered JSON, with those records
 * serialized after the counts.
 */
#include "core/inject/translation_validation.h"

#include <algorithm>

#include "core/io/json_file.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"

namespace vantorell::inject {
namespace {

// Counts bytes, which is exact for ASCII characters such as braces and quotes, because a UTF-8
// multi-byte sequence never contains an ASCII byte.
std::size_t count_of(const std::string& s, char c) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), c));
}

// "{open} {{{close}}}" as the messages print the two brace counts, e.g. "1 {{0}}".
std::string brace_counts(const std::string& s) {
    return std::to_string(count_of(s, '{')) + " {{" + std::to_string(count_of(s, '}')) + "}}";
}

// Either kind of quote decides on its own: "it's" has one apostrophe, so it is reported even with
// no double quotes.
bool quotes_unbalanced(const std::string& s) {
    return count_of(s, '"') % 2 == 1 || count_of(s, '\'') % 2 == 1;
}

}  // namespace

TranslationValidationReport validate_translations(const std::vector<InjectionRecord>& records) {
    TranslationValidationReport report;
    for (const InjectionRecord& record : records) {
        const std::string original = text::py_strip(record.text);
        const std::string translation = text::py_strip(record.translated.value_or(""));
        // An empty original is an issue, the whole record is printed as compact JSON (indent -1),
        // and no further check runs.
        if (original.empty()) {
            report.issues.push_back("Translation without original text: " +
                                    io::dump_json(to_json(record), -1));
            continue;
        }
        const std::string head = text::cp_left(original, 50);
        // An empty or missing translation gives only a warning, yet the record is skipped, so it
        // stays out of valid_translations and is counted in invalid_count.
        if (translation.empty()) {
            report.warnings.push_back("(ترجمه ناموفق)" + head + "...'");
            continue;
        }
        if (record.file.empty()) {
            report.warnings.push_back("Translation without file path: '" + head + "...'");
        }
        bool has_issue = false;
        // Braces are compared only when the original has one. An imbalance in the original is only
        // warned about, while one in the translation blocks the record.
        if (original.find_first_of("{}") != std::string::npos) {
            if (count_of(original, '{') != count_of(original, '}')) {
                report.warnings.push_back("The original text of Akulad is unbalanced: " +
                                          brace_counts(original));
            }
            if (count_of(translation, '{') != count_of(translation, '}')) {
                report.issues.push_back("Akolad's translation is unbalanced: " +
                                        brace_counts(translation));
                has_issue = true;
            }
        }
        if (quotes_unbalanced(original)) {
            report.warnings.push_back("The original text has unbalanced quotations");
        }
        if (quotes_unbalanced(translation)) {
            report.issues.push_back("The translation has unbalanced quotations");
            has_issue = true;
        }
        if (!has_issue) report.valid_translations.push_back(record);
    }
    // Example: three records, one with an empty translation and one with an unbalanced translation
    // brace, give valid false, valid_count 1 and invalid_count 2.
    report.valid = report.issues.empty();
    report.valid_count = report.valid_translations.size();
    report.invalid_count = records.size() - report.valid_count;
    return report;
}

nlohmann::ordered_json to_json(const TranslationValidationReport& report) {
    nlohmann::ordered_json out;
    out["valid"] = report.valid;
    out["issues"] = report.issues;
    out["warnings"] = report.warnings;
    out["valid_count"] = report.valid_count;
    out["invalid_count"] = report.invalid_count;
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const auto& record : report.valid_translations) records.push_back(to_json(record));
    out["valid_translations"] = std::move(records);
    return out;
}

}  // namespace vantorell::inject
