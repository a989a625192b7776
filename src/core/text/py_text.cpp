/*
 * Python-compatible white-space handling, lower-casing and number formatting over UTF-8 strings.
 * Strip and split decode code points with decode_next and test each with is_py_space, but they cut
 * the original bytes, so invalid bytes outside trimmed white space pass through unchanged.
 * py_lower has an ASCII fast path and otherwise goes through UTF-16 for ICU's root-locale
 * lower-casing and back. The two formatters build their digits without the process locale.
 */
#include "core/text/py_text.h"

#include <unicode/ustring.h>

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/text/utf8.h"

namespace vantorell::text {

bool is_py_space(char32_t cp) {
    // Covers tab, line feed, vertical tab, form feed and carriage return; the next range is
    // U+001C..U+001F plus the ordinary space.
    if (cp >= 0x09 && cp <= 0x0D) return true;
    if (cp >= 0x1C && cp <= 0x20) return true;
    switch (cp) {
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            // U+2000..U+200A are the fixed-width spaces; U+200B falls outside and is not white
            // space.
            return cp >= 0x2000 && cp <= 0x200A;
    }
}

namespace {

// Byte offset just past the leading white space.
std::size_t leading_space_end(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t next = pos;
        // Decodes into a copy of the position, so a non-space code point is not consumed and pos
        // stays at its first byte.
        if (!is_py_space(decode_next(s, next))) break;
        pos = next;
    }
    return pos;
}

// Byte offset where the trailing white space starts.
std::size_t trailing_space_start(std::string_view s) {
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const char32_t cp = decode_next(s, pos);
        // Remembers the end of the last non-space code point, so input made only of white space
        // leaves 0.
        if (!is_py_space(cp)) end = pos;
    }
    return end;
}

}  // namespace

std::string py_lstrip(std::string_view s) { return std::string(s.substr(leading_space_end(s))); }

std::string py_rstrip(std::string_view s) { return std::string(s.substr(0, trailing_space_start(s))); }

std::string py_strip(std::string_view s) {
    const std::size_t begin = leading_space_end(s);
    const std::size_t end = trailing_space_start(s);
    // For input made only of white space, begin is the full length and end is 0, hence the guard.
    return end > begin ? std::string(s.substr(begin, end - begin)) : std::string();
}

std::vector<std::string> py_split(std::string_view s) {
    std::vector<std::string> parts;
    std::string current;
    bool in_word = false;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t start = pos;
        const char32_t cp = decode_next(s, pos);
        if (is_py_space(cp)) {
            // A run of white space ends a word at most once, so repeated, leading or trailing
            // separators make no empty parts: "  a  b " gives ["a", "b"].
            if (in_word) parts.push_back(std::move(current));
            current.clear();
            in_word = false;
        } else {
            // Copies the code point's original bytes, so an invalid byte is kept as it is rather
            // than as U+FFFD.
            current.append(s.substr(start, pos - start));
            in_word = true;
        }
    }
    if (in_word) parts.push_back(std::move(current));
    return parts;
}

std::string py_lower(std::string_view s) {
    bool ascii = true;
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Pure ASCII only needs A-Z shifted, which matches the full Unicode mapping for those bytes.
    if (ascii) {
        std::string out(s);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    // ICU works on UTF-16; invalid input bytes become U+FFFD on the way in.
    std::u16string src;
    for (std::size_t pos = 0; pos < s.size();) {
        const char32_t cp = decode_next(s, pos);
        if (cp >= 0x10000) {
            // A code point above the BMP becomes a surrogate pair: U+1F600 gives 0xD83D 0xDE00.
            src.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            src.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            src.push_back(static_cast<char16_t>(cp));
        }
    }
    // Lower-casing can lengthen text (U+0130 becomes two units), so the buffer has 16 spare units;
    // greater growth is handled by the retry below.
    std::u16string dst(src.size() + 16, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = u_strToLower(dst.data(), static_cast<int32_t>(dst.size()), src.data(),
                               static_cast<int32_t>(src.size()), "", &status);
    // On overflow ICU returns the length it needs, and the second call gets a buffer of exactly
    // that size.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        dst.assign(static_cast<std::size_t>(len), u'\0');
        status = U_ZERO_ERROR;
        len = u_strToLower(dst.data(), len, src.data(), static_cast<int32_t>(src.size()), "",
                           &status);
    }
    if (U_FAILURE(status)) throw std::runtime_error("lower-casing failed");
    std::string out;
    out.reserve(s.size());
    for (int32_t i = 0; i < len; ++i) {
        char32_t cp = dst[static_cast<std::size_t>(i)];
        // Rejoins a high surrogate with the unit after it; a lone surrogate reaches append_utf8,
        // which writes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < len) {
            const char32_t low = dst[static_cast<std::size_t>(i) + 1];
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        }
        append_utf8(out, cp);
    }
    return out;
}

std::string format_thousands(std::int64_t value) {
    const bool negative = value < 0;
    // Work on the unsigned magnitude so INT64_MIN does not overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                       : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    // This is the size of the first group: 1234567 has 7 digits, so lead is 1 and the output is
    // "1,234,567"; a digit count divisible by three starts with a full group of 3.
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

std::string format_fixed(double value, int decimals) {
    // NaN and infinity are spelled as Python spells them, before to_chars is tried.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // A double near its largest value has 309 integer digits in fixed form, so 400 chars leaves
    // room for those plus some decimals; a result that still does not fit throws below.
    std::array<char, 400> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) throw std::runtime_error("number formatting failed");
    return std::string(buf.data(), res.ptr);
}

}  // namespace vantorell::text
