#pragma once
// Turns the scanners' items, whatever their shape, into the program's string records.

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/i18n/string_record.h"

namespace vantorell::i18n {

// Builds one record from an input map; `idx` is the id to use when the input has none.
StringRecord normalize_string(const nlohmann::ordered_json& data,
                              const std::optional<long long>& idx = std::nullopt);

// One record per input, in order; the n-th input (from 1) gets n as its default id.
std::vector<StringRecord> normalize_scan_results(const std::vector<nlohmann::ordered_json>& raw_strings);

}  // namespace vantorell::i18n
