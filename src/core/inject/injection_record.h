#pragma once
// What the direct-text injector reads of a string record, copied out of the caller's records
// when a run starts so that a run never reaches into the workspace's data.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n/string_record.h"

namespace vantorell::inject {

struct InjectionRecord {
    nlohmann::ordered_json id;  // null when the record has none
    std::string text;
    std::optional<std::string> translated;
    std::string file;
    nlohmann::ordered_json line;  // a number, a text such as "12", or null
    // Optional placement hints: code-point offsets in the file's text (end exclusive) and the
    // texts right before and after. Scanned records carry none of them.
    std::optional<std::int64_t> start;
    std::optional<std::int64_t> end;
    std::optional<std::string> before_ctx;
    std::optional<std::string> after_ctx;
};

InjectionRecord injection_record(const i18n::StringRecord& record);
std::vector<InjectionRecord> injection_records(const i18n::StringRecordList& records);
std::vector<InjectionRecord> injection_records(const std::vector<i18n::StringRecord>& records);

// A translation that is absent or only white space counts as no translation.
bool has_translation(const InjectionRecord& record);

// The record's 1-based line: a positive number, or a text holding one.
std::optional<std::size_t> record_line(const InjectionRecord& record);

// The record as a map, for messages that print a whole record.
nlohmann::ordered_json to_json(const InjectionRecord& record);

}  // namespace vantorell::inject
