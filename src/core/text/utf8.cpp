/*
 * Decodes and encodes UTF-8 one code point at a time, and builds counting, cutting and repair
 * helpers on that. valid_sequence_length is the single rule for what counts as valid. decode_next
 * turns each refusal into U+FFFD with a one-byte step, and the length and substring functions
 * count in those steps. The repair functions check the whole string first and return it unchanged
 * when it is valid.
 */
#include "core/text/utf8.h"

namespace vantorell::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_cont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of a valid sequence starting at `pos`, or 0 when the bytes there are not valid UTF-8.
std::size_t valid_sequence_length(std::string_view s, std::size_t pos, char32_t* out) {
    const auto c0 = static_cast<unsigned char>(s[pos]);
    if (c0 < 0x80) {
        *out = c0;
        return 1;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5..FF would exceed
    // U+10FFFF, so those bytes fall to the final else.
    if (c0 >= 0xC2 && c0 <= 0xDF) {
        len = 2;
        cp = c0 & 0x1F;
        min = 0x80;
    } else if (c0 >= 0xE0 && c0 <= 0xEF) {
        len = 3;
        cp = c0 & 0x0F;
        min = 0x800;
    } else if (c0 >= 0xF0 && c0 <= 0xF4) {
        len = 4;
        cp = c0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is invalid rather than read past the end.
    if (pos + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + i]);
        // The check stops at the first byte that is not 10xxxxxx; decode_next then consumes only
        // the lead byte, so that byte is decoded on its own next.
        if (!is_cont(c)) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF such as F4
    // 90 80 80, and the UTF-16 surrogate range.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    *out = cp;
    return len;
}

}  // namespace

char32_t decode_next(std::string_view s, std::size_t& pos) {
    char32_t cp = 0;
    const std::size_t len = valid_sequence_length(s, pos, &cp);
    if (len == 0) {
        // Each byte of a broken sequence yields its own U+FFFD, so a following valid code point is
        // never swallowed: E2 82 41 gives U+FFFD, U+FFFD, "A".
        ++pos;
        return kReplacement;
    }
    pos += len;
    return cp;
}

void append_utf8(std::string& out, char32_t cp) {
    // Values that cannot be encoded validly are written as U+FFFD, which is EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+0080..U+07FF take two bytes: é (U+00E9) becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string to_u32(std::string_view s) {
    std::u32string out;
    // A string never has more code points than bytes, so this reserve is always enough.
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) out.push_back(decode_next(s, pos));
    return out;
}

std::string from_u32(std::u32string_view s) {
    std::string out;
    // Reserves one byte per code point, the minimum; multi-byte code points grow the string
    // further.
    out.reserve(s.size());
    for (char32_t cp : s) append_utf8(out, cp);
    return out;
}

bool is_valid_utf8(std::string_view s) {
    char32_t cp = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t len = valid_sequence_length(s, pos, &cp);
        if (len == 0) return false;
        pos += len;
    }
    return true;
}

std::string replace_invalid_utf8(std::string_view s) {
    if (is_valid_utf8(s)) return std::string(s);
    std::string out;
    out.reserve(s.size() + 8);
    // decode_next already gives one U+FFFD per bad byte, so each invalid byte becomes the three
    // bytes EF BF BD.
    for (std::size_t pos = 0; pos < s.size();) append_utf8(out, decode_next(s, pos));
    return out;
}

std::string drop_invalid_utf8(std::string_view s) {
    if (is_valid_utf8(s)) return std::string(s);
    std::string out;
    out.reserve(s.size());
    char32_t cp = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t len = valid_sequence_length(s, pos, &cp);
        if (len == 0) {
            ++pos;
            continue;
        }
        // A valid sequence is copied as its original bytes, without re-encoding.
        out.append(s.substr(pos, len));
        pos += len;
    }
    return out;
}

std::size_t cp_length(std::string_view s) {
    std::size_t n = 0;
    // Counts decode_next steps, so an invalid byte counts as one code point: "a\xFF" has length 2.
    for (std::size_t pos = 0; pos < s.size(); ++n) decode_next(s, pos);
    return n;
}

std::string cp_substr(std::string_view s, std::size_t start, std::size_t count) {
    std::size_t pos = 0;
    // Both loops stop at the end of the string, so a start or count past the end gives a shorter
    // or empty result instead of failing.
    for (std::size_t i = 0; i < start && pos < s.size(); ++i) decode_next(s, pos);
    const std::size_t begin = pos;
    for (std::size_t i = 0; i < count && pos < s.size(); ++i) decode_next(s, pos);
    return std::string(s.substr(begin, pos - begin));
}

std::string cp_left(std::string_view s, std::size_t n) { return cp_substr(s, 0, n); }

std::string cp_right(std::string_view s, std::size_t n) {
    const std::size_t len = cp_length(s);
    // Skips len - n code points from the front: "héllo" with n = 3 skips 2 and returns "llo".
    return len <= n ? std::string(s) : cp_substr(s, len - n);
}

}  // namespace vantorell::text
