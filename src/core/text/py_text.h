#pragma once
// Text operations with the exact semantics of Python's str methods, so that stored files
// (cache keys, generated keys, exports) match what users already have.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantorell::text {

// Python's str.isspace() set: Unicode White_Space plus U+001C..U+001F.
bool is_py_space(char32_t cp);

std::string py_strip(std::string_view s);
std::string py_lstrip(std::string_view s);
std::string py_rstrip(std::string_view s);
// str.split() without arguments: runs of white space separate, no empty parts.
std::vector<std::string> py_split(std::string_view s);

// Full Unicode lower-casing (root locale, final sigma), like str.lower().
std::string py_lower(std::string_view s);

// "{:,}": a comma every three digits, whatever the process locale is.
std::string format_thousands(std::int64_t value);
// "{:.Nf}": fixed decimals, round-half-even on the binary value like Python, locale-free.
std::string format_fixed(double value, int decimals);

}  // namespace vantorell::text
