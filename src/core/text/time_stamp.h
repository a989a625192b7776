#pragma once
// Local-time stamps in the forms the program writes into its files.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vantorell::text {

using Clock = std::chrono::system_clock;

// Common strftime forms.
inline constexpr const char* kStampSeconds = "%Y-%m-%d %H:%M:%S";
inline constexpr const char* kStampMinutes = "%Y-%m-%d %H:%M";
inline constexpr const char* kStampFileName = "%Y%m%d_%H%M%S";

// strftime over local time.
std::string format_local(Clock::time_point t, const char* format);

// ISO 8601 local time like Python's datetime.isoformat(): "2026-12-14T15:18:32.123456",
// with the fraction left out when the microseconds are zero.
std::string iso_local(Clock::time_point t);

// Reads "YYYY-MM-DDTHH:MM:SS" with an optional ".ffffff" (1-6 digits) as local time.
// Anything else (a zone suffix, a bad field) gives nothing.
std::optional<Clock::time_point> parse_iso_local(std::string_view text);

// Seconds since the epoch with a fraction.
double epoch_seconds(Clock::time_point t);

}  // namespace vantorell::text
