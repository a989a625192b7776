#pragma once
// Checks on translations before they are injected: braces and quotes that would leave a source
// file broken. Touches no file.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/inject/injection_record.h"

namespace vantorell::inject {

struct TranslationValidationReport {
    bool valid = true;
    std::vector<std::string> issues;
    std::vector<std::string> warnings;
    std::size_t valid_count = 0;
    std::size_t invalid_count = 0;
    std::vector<InjectionRecord> valid_translations;
};

TranslationValidationReport validate_translations(const std::vector<InjectionRecord>& records);

nlohmann::ordered_json to_json(const TranslationValidationReport& report);

}  // namespace vantorell::inject
