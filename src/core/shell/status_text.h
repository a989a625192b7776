#pragma once
// Texts of the status bar along the bottom of the main window.

#include <cstdint>
#include <optional>
#include <string>

namespace vantorell::shell {

inline constexpr const char* kColorSuccess = "#27ae60";
inline constexpr const char* kColorError = "#e74c3c";
inline constexpr const char* kColorWarning = "#f39c12";
inline constexpr const char* kColorInfo = "#3498db";

inline constexpr const char* kStatusReady = "🚀 The system is ready";
inline constexpr const char* kStatusIdle = "🚀 The system is ready - Choose for full scan or just GUI";
inline constexpr const char* kFilesZero = "📁 Files: 0";
inline constexpr const char* kFieldsZero = "📝 Fields: 0";
inline constexpr const char* kPercentInitial = "0%";
inline constexpr const char* kPercentIdle = "۰٪";

// One report to the status bar: the message always, the rest only when given.
struct StatusUpdate {
    std::string message;
    std::string color = "#27ae60";
    std::optional<double> progress;
    std::optional<std::string> current_file;
    std::optional<std::int64_t> total_files;
    std::optional<std::int64_t> total_strings;
    std::optional<std::string> current_language;
    std::string scan_type;  // "gui", "fallback", "full" or empty
};

// "🎨 " for "gui", "🔄 " for "fallback", "🔍 " for "full", nothing otherwise.
std::string scan_type_prefix(const std::string& scan_type);
std::string files_counter_text(std::int64_t total_files);
std::string strings_counter_text(std::int64_t total_strings, const std::string& scan_type);
double clamp_progress(double progress);
// Whole part of the clamped progress followed by the Arabic percent sign.
std::string percent_text(double progress);
// "🔍 Processing: …", a path over 60 characters shown as "..." and its last 57; empty for none.
std::string current_file_text(const std::optional<std::string>& current_file);
std::string current_language_text(const std::optional<std::string>& current_language);

}  // namespace vantorell::shell
