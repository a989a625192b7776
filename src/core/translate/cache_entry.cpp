/*
 * Creates, dates and compares translation cache entries. make_cache_entry takes its expiry from
 * iso_local_plus_days. parse_naive_stamp and naive_local turn file text and clock readings into
 * NaiveStamp values that compare field by field, and check_expiry and created_later use those
 * values to decide expiry and which copy wins a merge.
 */
#include "core/translate/cache_entry.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace vantorell::translate {

io::Json make_cache_entry(std::string_view original_text, std::string_view translated_text,
                          std::string_view target_lang, std::string_view source_lang,
                          text::Clock::time_point now, int expires_days) {
    // One stamp serves both created_at and last_accessed, so a new entry starts with the two
    // equal.
    const std::string stamp = text::iso_local(now);
    io::Json entry = io::Json::object();
    entry["original_text"] = std::string(original_text);
    entry["translated_text"] = std::string(translated_text);
    entry["target_lang"] = std::string(target_lang);
    entry["source_lang"] = std::string(source_lang);
    entry["created_at"] = stamp;
    entry["last_accessed"] = stamp;
    entry["access_count"] = 1;
    entry["expires_at"] = iso_local_plus_days(now, expires_days);
    return entry;
}

std::string iso_local_plus_days(text::Clock::time_point now, int days) {
    using namespace std::chrono;
    // Floor split into whole seconds and a non-negative microsecond part: -1,500,000 µs gives secs
    // -2 and micros 500,000, so times before the epoch still land on the right local second.
    const auto micros_total = duration_cast<microseconds>(now.time_since_epoch()).count();
    auto secs = micros_total / 1000000;
    auto micros = micros_total % 1000000;
    if (micros < 0) {
        micros += 1000000;
        --secs;
    }
    const std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Naive date arithmetic, like adding a timedelta to a local datetime.
    const year_month_day date{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                              day{static_cast<unsigned>(tm.tm_mday)}};
    // Going through sys_days rolls over month and year ends: 2024-01-30 plus 3 days gives
    // 2024-02-02, while the hour, minute and second taken from tm stay unchanged.
    const year_month_day later{sys_days{date} + std::chrono::days{days}};
    std::array<char, 48> buf{};
    std::snprintf(buf.data(), buf.size(), "%04d-%02u-%02uT%02d:%02d:%02d",
                  static_cast<int>(later.year()), static_cast<unsigned>(later.month()),
                  static_cast<unsigned>(later.day()), tm.tm_hour, tm.tm_min, tm.tm_sec);
    std::string out(buf.data());
    // The fraction is written only when non-zero, and then always as six digits: 250,000 µs gives
    // ".250000".
    if (micros != 0) {
        std::snprintf(buf.data(), buf.size(), ".%06ld", static_cast<long>(micros));
        out += buf.data();
    }
    return out;
}

std::optional<NaiveStamp> parse_naive_stamp(std::string_view text) {
    const auto digits = [&](std::size_t pos, std::size_t len, int& out) {
        if (pos + len > text.size()) return false;
        out = 0;
        for (std::size_t i = pos; i < pos + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    NaiveStamp t;
    // The length test comes first, so the fixed positions 4 through 18 are only read on a string
    // of at least 19 characters.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':' ||
        !digits(0, 4, t.year) || !digits(5, 2, t.month) || !digits(8, 2, t.day) ||
        !digits(11, 2, t.hour) || !digits(14, 2, t.minute) || !digits(17, 2, t.second)) {
        return std::nullopt;
    }
    if (text.size() > 19) {
        // Everything after the dot is the fraction; a lone trailing dot gives count 0 and is
        // rejected.
        const std::size_t count = text.size() - 20;
        if (text[19] != '.' || count < 1 || count > 6 || !digits(20, count, t.micro)) {
            return std::nullopt;
        }
        // Scales the fraction to microseconds: ".5" reads as 5 and becomes 500000.
        for (std::size_t i = count; i < 6; ++i) t.micro *= 10;
    }
    using namespace std::chrono;
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                              day{static_cast<unsigned>(t.day)}};
    // ok() rejects days the month lacks, such as 2023-02-29, and months outside 1 to 12.
    if (!date.ok() || t.year < 1 || t.hour > 23 || t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    return t;
}

NaiveStamp naive_local(text::Clock::time_point t) {
    using namespace std::chrono;
    const auto micros_total = duration_cast<microseconds>(t.time_since_epoch()).count();
    auto secs = micros_total / 1000000;
    auto micros = micros_total % 1000000;
    if (micros < 0) {
        micros += 1000000;
        --secs;
    }
    const std::time_t tt = static_cast<std::time_t>(secs);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return NaiveStamp{tm.tm_year + 1900, tm.tm_mon + 1,           tm.tm_mday, tm.tm_hour, tm.tm_min,
                      tm.tm_sec,         static_cast<int>(micros)};
}

ExpiryCheck check_expiry(const io::Json& entry, const NaiveStamp& now) {
    const auto it = entry.find("expires_at");
    // An absent or null expires_at, or an empty one below, means the entry never expires, with no
    // error.
    if (it == entry.end() || it->is_null()) return {};
    if (!it->is_string()) {
        // A non-string value is reported as an error but not as expired, so the caller keeps the
        // entry.
        return {false, "fromisoformat: argument must be str"};
    }
    const auto& text = it->get_ref<const std::string&>();
    if (text.empty()) return {};
    const auto expires = parse_naive_stamp(text);
    if (!expires) return {false, "Invalid isoformat string: '" + text + "'"};
    // Strictly later than the stamp: at exactly expires_at the entry is still valid.
    return {now > *expires, std::nullopt};
}

namespace {

std::optional<NaiveStamp> created_at(const io::Json& entry) {
    const auto it = entry.find("created_at");
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    return parse_naive_stamp(it->get_ref<const std::string&>());
}

}  // namespace

bool created_later(const io::Json& candidate, const io::Json& current) {
    // A non-object candidate never wins, while any object beats a non-object current entry.
    if (!candidate.is_object()) return false;
    if (!current.is_object()) return true;
    const auto a = candidate.find("created_at");
    const auto b = current.find("created_at");
    // Most entries are unchanged copies: equal text is a tie without parsing dates.
    if (a != candidate.end() && b != current.end() && *a == *b) return false;
    const auto mine = created_at(candidate);
    // A candidate whose date cannot be read counts as earliest and loses; an unreadable current
    // date loses to any readable candidate.
    if (!mine) return false;
    const auto theirs = created_at(current);
    return !theirs || *mine > *theirs;
}

std::int64_t whole_number(const io::Json& object, const char* key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    // Only integer JSON values count: a stored 3.0 or "3" reads as 0.
    if (it->is_number_integer()) return it->get<std::int64_t>();
    return 0;
}

io::Json zero_stats() {
    io::Json stats = io::Json::object();
    stats["hits"] = 0;
    stats["misses"] = 0;
    stats["saved_translations"] = 0;
    stats["total_requests"] = 0;
    return stats;
}

}  // namespace vantorell::translate
