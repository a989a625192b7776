/*
 * Turns the fields of one status report into status-bar strings: a scan-type icon, file and string
 * counters with thousands separators, a percentage, and the current file and language. The scan
 * type picks both the icon and whether the second counter reads Elements or Strings. Absent or
 * empty optional fields give an empty string.
 */
#include "core/shell/status_text.h"

#include <algorithm>
#include <cmath>

#include "core/text/py_text.h"
#include "core/text/utf8.h"

namespace vantorell::shell {

std::string scan_type_prefix(const std::string& scan_type) {
    if (scan_type == "gui") return "🎨 ";
    if (scan_type == "fallback") return "🔄 ";
    if (scan_type == "full") return "🔍 ";
    return {};
}

std::string files_counter_text(std::int64_t total_files) {
    return "📁 Files: " + text::format_thousands(total_files);
}

std::string strings_counter_text(std::int64_t total_strings, const std::string& scan_type) {
    const std::string count = text::format_thousands(total_strings);
    // Only "gui" and "fallback" change the label; "full", empty or any other type reads as plain
    // Strings.
    if (scan_type == "gui") return "🎯 Elements: " + count;
    if (scan_type == "fallback") return "🔄 Strings: " + count;
    return "📝 Strings: " + count;
}

double clamp_progress(double progress) {
    // std::clamp would pass NaN through unchanged, so NaN is mapped to 0 first.
    if (std::isnan(progress)) return 0.0;
    return std::clamp(progress, 0.0, 100.0);
}

std::string percent_text(double progress) {
    // Truncates rather than rounds: 99.9 shows as "99٪", and only a progress of 100 or more shows
    // 100.
    const auto whole = static_cast<long>(std::trunc(clamp_progress(progress)));
    return std::to_string(whole) + "٪";
}

std::string current_file_text(const std::optional<std::string>& current_file) {
    if (!current_file || current_file->empty()) return {};
    std::string shown = *current_file;
    // The length is counted in code points, so a 70-character path becomes "..." plus its last 57,
    // which is 60 in all.
    if (text::cp_length(shown) > 60) shown = "..." + text::cp_right(shown, 57);
    return "🔍 Processing: " + shown;
}

std::string current_language_text(const std::optional<std::string>& current_language) {
    if (!current_language || current_language->empty()) return {};
    return "🌐 Language: " + *current_language;
}

}  // namespace vantorell::shell
