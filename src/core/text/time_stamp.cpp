/*
 * Converts system-clock time points to and from the local-time text forms used in stored files.
 * split breaks a time point into whole seconds and microseconds, local_tm turns the seconds into
 * calendar fields for strftime, and iso_local appends the microseconds as a six-digit fraction.
 * parse_iso_local goes the other way: it checks the fixed layout, reads each field, and hands the
 * fields to mktime, leaving daylight saving to the C library.
 */
#include "core/text/time_stamp.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace vantorell::text {
namespace {

std::tm local_tm(std::time_t secs) {
    std::tm tm{};
    // localtime_r writes into this local struct rather than into the shared one localtime uses, so
    // calls on different threads do not overwrite each other.
    localtime_r(&secs, &tm);
    return tm;
}

// Splits a time point into whole seconds (floored) and microseconds 0..999999.
void split(Clock::time_point t, std::time_t& secs, long& micros) {
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(t.time_since_epoch()).count();
    auto s = us / 1000000;
    auto rest = us % 1000000;
    // Integer division truncates toward zero, so a time before the epoch leaves a negative
    // remainder, and borrowing a second brings it into 0..999999. For -1.5 s: us = -1500000, s =
    // -1, rest = -500000, which becomes s = -2, rest = 500000.
    if (rest < 0) {
        rest += 1000000;
        --s;
    }
    secs = static_cast<std::time_t>(s);
    micros = static_cast<long>(rest);
}

bool read_int(std::string_view text, std::size_t pos, std::size_t len, int& out) {
    // The length check comes first, so the digit loop never reads past the end.
    if (pos + len > text.size()) return false;
    for (std::size_t i = pos; i < pos + len; ++i) {
        // from_chars would accept a leading minus sign, so every character is checked to be a
        // digit.
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const auto res = std::from_chars(text.data() + pos, text.data() + pos + len, out);
    return res.ec == std::errc();
}

}  // namespace

std::string format_local(Clock::time_point t, const char* format) {
    std::time_t secs = 0;
    long micros = 0;
    split(t, secs, micros);
    const std::tm tm = local_tm(secs);
    std::array<char, 128> buf{};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format is one of the program's own stamp forms, never outside input.
    const std::size_t n = std::strftime(buf.data(), buf.size(), format, &tm);
#pragma GCC diagnostic pop
    // strftime returns 0 when the result does not fit in 128 bytes, which gives an empty string.
    return std::string(buf.data(), n);
}

std::string iso_local(Clock::time_point t) {
    std::time_t secs = 0;
    long micros = 0;
    split(t, secs, micros);
    const std::tm tm = local_tm(secs);
    std::array<char, 64> buf{};
    std::strftime(buf.data(), buf.size(), "%Y-%m-%dT%H:%M:%S", &tm);
    std::string out(buf.data());
    // A time on a whole second gets no fraction; 5 microseconds prints as ".000005".
    if (micros != 0) {
        std::array<char, 16> frac{};
        std::snprintf(frac.data(), frac.size(), ".%06ld", micros);
        out += frac.data();
    }
    return out;
}

std::optional<Clock::time_point> parse_iso_local(std::string_view text) {
    // The separators sit at fixed byte positions of "YYYY-MM-DDTHH:MM:SS"; the digits between them
    // are read next.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!read_int(text, 0, 4, year) || !read_int(text, 5, 2, month) ||
        !read_int(text, 8, 2, day) || !read_int(text, 11, 2, hour) ||
        !read_int(text, 14, 2, minute) || !read_int(text, 17, 2, second)) {
        return std::nullopt;
    }
    long micros = 0;
    if (text.size() > 19) {
        // With more than 19 bytes the size is at least 20, so this cannot wrap; a bare trailing
        // "." gives 0 digits and is rejected.
        const std::size_t digits = text.size() - 20;
        if (text[19] != '.' || digits < 1 || digits > 6) return std::nullopt;
        int frac = 0;
        if (!read_int(text, 20, digits, frac)) return std::nullopt;
        micros = frac;
        // Scales the fraction to microseconds: ".5" reads as 5 and becomes 500000.
        for (std::size_t i = digits; i < 6; ++i) micros *= 10;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime decide whether daylight saving applies on that local date.
    tm.tm_isdst = -1;
    const std::time_t secs = std::mktime(&tm);
    // mktime signals failure with -1, which is also the value for one second before the epoch, so
    // a -1 is accepted on the date 1969-12-31 and rejected on any other date.
    if (secs == static_cast<std::time_t>(-1) && !(year == 1969 && month == 12 && day == 31)) {
        return std::nullopt;
    }
    return Clock::from_time_t(secs) + std::chrono::microseconds(micros);
}

double epoch_seconds(Clock::time_point t) {
    using namespace std::chrono;
    // The conversion goes through whole microseconds, so anything finer on the clock is dropped
    // before the division.
    return static_cast<double>(duration_cast<microseconds>(t.time_since_epoch()).count()) / 1e6;
}

}  // namespace vantorell::text
