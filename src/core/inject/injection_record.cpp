/*
 * Copies the fields the injector needs out of string records, and reads a record's translation and
 * line in the forms the records may hold them. The copies leave all placement hints unset. The
 * overload over shared pointers skips null entries. to_json shows translated as null when it is
 * absent and adds the hints only when they are set.
 */
#include "core/inject/injection_record.h"

#include "core/text/py_text.h"

namespace vantorell::inject {

InjectionRecord injection_record(const i18n::StringRecord& record) {
    InjectionRecord out;
    out.id = record.id;
    out.text = record.text;
    // translated stays absent when the string record has none, and has_translation treats that as
    // no translation.
    out.translated = record.translated;
    out.file = record.file;
    out.line = record.line;
    return out;
}

std::vector<InjectionRecord> injection_records(const i18n::StringRecordList& records) {
    std::vector<InjectionRecord> out;
    out.reserve(records.size());
    for (const auto& record : records) {
        // Null pointers are dropped, so the output can be shorter than the input and positions do
        // not line up.
        if (record) out.push_back(injection_record(*record));
    }
    return out;
}

std::vector<InjectionRecord> injection_records(const std::vector<i18n::StringRecord>& records) {
    std::vector<InjectionRecord> out;
    out.reserve(records.size());
    for (const auto& record : records) out.push_back(injection_record(record));
    return out;
}

bool has_translation(const InjectionRecord& record) {
    // A translation that is only white space, such as spaces and a newline, becomes empty after
    // py_strip and counts as absent.
    return record.translated && !text::py_strip(*record.translated).empty();
}

std::optional<std::size_t> record_line(const InjectionRecord& record) {
    const auto& line = record.line;
    // Integers below 1, such as 0 or -3, give no line.
    if (line.is_number_integer()) {
        const auto value = line.get<std::int64_t>();
        if (value >= 1) return static_cast<std::size_t>(value);
        return std::nullopt;
    }
    if (line.is_number_float()) {
        const double value = line.get<double>();
        // A float counts only when it is whole: 12.0 gives 12, while 12.5 gives nothing.
        if (value >= 1 && value == static_cast<double>(static_cast<std::int64_t>(value))) {
            return static_cast<std::size_t>(value);
        }
        return std::nullopt;
    }
    if (line.is_string()) {
        const std::string digits = text::py_strip(line.get<std::string>());
        // At most twelve digits are accepted, so the decimal value cannot overflow size_t. Only
        // the surrounding white space is stripped: "0012" gives 12, while "+12", "1 2" and "000"
        // give nothing.
        if (digits.empty() || digits.size() > 12) return std::nullopt;
        std::size_t value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<std::size_t>(c - '0');
        }
        if (value >= 1) return value;
    }
    return std::nullopt;
}

nlohmann::ordered_json to_json(const InjectionRecord& record) {
    nlohmann::ordered_json out;
    out["id"] = record.id;
    out["text"] = record.text;
    out["translated"] = record.translated ? nlohmann::ordered_json(*record.translated) : nullptr;
    out["file"] = record.file;
    out["line"] = record.line;
    if (record.start) out["start"] = *record.start;
    if (record.end) out["end"] = *record.end;
    if (record.before_ctx) out["before_ctx"] = *record.before_ctx;
    if (record.after_ctx) out["after_ctx"] = *record.after_ctx;
    return out;
}

}  // namespace vantorell::inject
