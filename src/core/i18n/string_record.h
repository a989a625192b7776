#pragma once
// One found string as the program keeps it for the whole run. Optional fields are absent until
// a flow writes them: "absent" and "empty" are different states.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vantorell::i18n {

struct StringRecord {
    nlohmann::ordered_json id;             // usually a number; kept as the input gave it
    std::string text;
    std::string file;
    std::string file_name;
    nlohmann::ordered_json line;           // a number, a text such as "12", or null
    nlohmann::ordered_json replace_start;  // null or a number
    nlohmann::ordered_json replace_end;
    std::string replace_strategy;          // "exact", "line" or "file_text"
    std::optional<std::string> syntax;     // nullopt: present with no value
    std::optional<std::string> framework;
    std::optional<std::string> element;
    std::optional<std::string> context;
    std::string status;
    std::string translation;

    // Written by later flows.
    std::optional<std::string> translated;
    std::optional<std::string> target_lang;
    std::optional<std::string> vantorell_key;
};

using StringRecordPtr = std::shared_ptr<StringRecord>;
using StringRecordList = std::vector<StringRecordPtr>;

// The record as a map: the fourteen keys in their order, then the later keys that are set.
nlohmann::ordered_json to_json(const StringRecord& record);

}  // namespace vantorell::i18n
