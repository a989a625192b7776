#pragma once
// Target-language labels: a language name followed by its code in parentheses.

#include <string>
#include <vector>

namespace vantorell::workspace {

// The labels the target-language box offers, in order.
const std::vector<std::string>& target_language_labels();
inline constexpr const char* kDefaultTargetLabel = "Persian (fa)";

// The text inside the last pair of parentheses; `fallback` when the label has none.
std::string language_code_of(const std::string& label, const std::string& fallback = "fa");

}  // namespace vantorell::workspace
