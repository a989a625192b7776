#pragma once
// One translation cache entry (a JSON object) and the counters of the cache file.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/io/json_file.h"
#include "core/text/time_stamp.h"

namespace vantorell::translate {

inline constexpr const char* kCacheVersion = "1.2";

// The entry a store writes, with its fields in the file's order.
io::Json make_cache_entry(std::string_view original_text, std::string_view translated_text,
                          std::string_view target_lang, std::string_view source_lang,
                          text::Clock::time_point now, int expires_days);

// `now` plus whole days on the local calendar (same wall-clock time), as an ISO stamp.
std::string iso_local_plus_days(text::Clock::time_point now, int days);

// A local date-time without a zone, compared field by field (as written, whatever the clock
// changes in between).
struct NaiveStamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micro = 0;
    auto operator<=>(const NaiveStamp&) const = default;
};

// "YYYY-MM-DDTHH:MM:SS" (or a space for the T) with an optional fraction of 1 to 6 digits.
std::optional<NaiveStamp> parse_naive_stamp(std::string_view text);
NaiveStamp naive_local(text::Clock::time_point t);

struct ExpiryCheck {
    bool expired = false;
    std::optional<std::string> error;  // set when `expires_at` cannot be read (entry stays valid)
};
// An empty or absent `expires_at` never expires.
ExpiryCheck check_expiry(const io::Json& entry, const NaiveStamp& now);

// True when `candidate` was created later than `current`; a missing or unreadable
// `created_at` counts as the earliest.
bool created_later(const io::Json& candidate, const io::Json& current);

// A whole-number field, 0 when absent or not a whole number.
std::int64_t whole_number(const io::Json& object, const char* key);

// The stats object of a new document: hits, misses, saved_translations, total_requests.
io::Json zero_stats();

}  // namespace vantorell::translate
