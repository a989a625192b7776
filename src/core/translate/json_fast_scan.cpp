/*
 * Walks the JSON text once with a cursor and turns it straight into SAX events on the caller's
 * handler, without building a tree. run calls value, which dispatches on the first byte to object,
 * array, string, literal or number, and object and array call back into value one level deeper.
 * Each routine returns false at the first byte it does not accept, and a false from the handler
 * also stops the scan. So a false from fast_json_sax means only that this scanner gave up; it does
 * not mean the text is invalid JSON. The cursor p_ is the only state the methods share, and each
 * routine moves it past what it consumed.
 */
#include "core/translate/json_fast_scan.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/text/utf8.h"

namespace vantorell::translate {
namespace {

// Nesting limit. object and array refuse to open a container at this depth, which keeps the
// recursion bounded. With the top value at depth 0, a text of 257 nested '[' fails at the 257th
// bracket, whose depth is 256.
constexpr int kMaxDepth = 256;

class Scanner {
public:
    // The handler is held by reference, so it must outlive the scanner; fast_json_sax builds and
    // runs the scanner in one expression.
    Scanner(std::string_view text, nlohmann::json_sax<io::Json>& sax)
        : p_(text.data()), end_(text.data() + text.size()), sax_(sax) {}

    // Accepts exactly one top-level value with optional white space around it. Trailing bytes fail
    // the scan after their events were sent: "{} x" gives false after the handler has seen
    // start_object and end_object.
    bool run() {
        skip_space();
        if (!value(0)) return false;
        skip_space();
        return p_ == end_;
    }

private:
    // Only the four JSON white-space bytes are skipped; a form feed stops here and is then
    // rejected by the caller.
    void skip_space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // Dispatch looks at the first byte only, and the branches check the rest. Any other byte, such
    // as a stray '}' or ',', reaches number, which rejects it because it is neither '-' nor a
    // digit.
    bool value(int depth) {
        if (p_ >= end_) return false;
        switch (*p_) {
            case '{':
                return object(depth);
            case '[':
                return array(depth);
            case '"': {
                std::string s;
                return string(s) && sax_.string(s);
            }
            case 't':
                return literal("true") && sax_.boolean(true);
            case 'f':
                return literal("false") && sax_.boolean(false);
            case 'n':
                return literal("null") && sax_.null();
            default:
                return number();
        }
    }

    bool object(int depth) {
        if (depth >= kMaxDepth) return false;
        ++p_;
        // The all-ones size is the nlohmann convention for a member count that is not known in
        // advance.
        if (!sax_.start_object(static_cast<std::size_t>(-1))) return false;
        skip_space();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return sax_.end_object();
        }
        // One key buffer is reused for every member; string clears it before filling it.
        std::string key;
        for (;;) {
            skip_space();
            if (p_ >= end_ || *p_ != '"' || !string(key) || !sax_.key(key)) return false;
            skip_space();
            if (p_ >= end_ || *p_ != ':') return false;
            ++p_;
            skip_space();
            if (!value(depth + 1)) return false;
            skip_space();
            if (p_ >= end_) return false;
            // Only ',' or '}' may follow a member. A trailing ',' before '}' fails on the next
            // pass, where a '"' is required.
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            return sax_.end_object();
        }
    }

    bool array(int depth) {
        if (depth >= kMaxDepth) return false;
        ++p_;
        if (!sax_.start_array(static_cast<std::size_t>(-1))) return false;
        skip_space();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return sax_.end_array();
        }
        // Same shape as object without keys. A trailing ',' before ']' makes value see ']', which
        // falls through to number and fails.
        for (;;) {
            skip_space();
            if (!value(depth + 1)) return false;
            skip_space();
            if (p_ >= end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            return sax_.end_array();
        }
    }

    bool literal(std::string_view word) {
        // The remaining length is checked first, so the comparison never reads past end_. What
        // follows the word is not checked: "trueX" passes here, and the caller fails on the 'X'.
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        return true;
    }

    // Whole numbers only; a fraction or an exponent goes to the general parser.
    bool number() {
        // Integer grammar: an optional '-', then a lone 0 or digits that do not start with 0, so
        // "01" and "-01" fail.
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
        if (*p_ == '0' && p_ + 1 < end_ && p_[1] >= '0' && p_[1] <= '9') return false;
        std::uint64_t magnitude = 0;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            const auto digit = static_cast<std::uint64_t>(*p_ - '0');
            // Refuses any step that would pass UINT64_MAX. For 18446744073709551616 the last step
            // has magnitude 1844674407370955161 and digit 6, and the limit (max - 6) / 10 is
            // 1844674407370955160, so the scan fails.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
            magnitude = magnitude * 10 + digit;
            ++p_;
        }
        // Checked only after the digits, so "1.5" fails as a whole and the handler gets nothing
        // for this number.
        if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
        if (!negative) return sax_.number_unsigned(magnitude);
        constexpr auto kMinMagnitude =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
        // The most negative int64 has a magnitude one above INT64_MAX, and negating that as int64
        // would overflow, so it maps straight to min. -9223372036854775809 fails. "-0" is sent as
        // integer 0.
        if (magnitude > kMinMagnitude) return false;
        const auto value = magnitude == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                                      : -static_cast<std::int64_t>(magnitude);
        return sax_.number_integer(value);
    }

    static int hex_digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads exactly four hex digits, most significant first, and moves p_ only on success: "00e9"
    // gives 0xE9.
    bool hex4(char32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hex_digit(p_[i]);
            if (d < 0) return false;
            out = out * 16 + static_cast<char32_t>(d);
        }
        p_ += 4;
        return true;
    }

    bool escape(std::string& out) {
        if (p_ >= end_) return false;
        // Called just past the backslash; only the JSON escapes are accepted.
        const char c = *p_++;
        switch (c) {
            case '"':
                out.push_back('"');
                return true;
            case '\\':
                out.push_back('\\');
                return true;
            case '/':
                out.push_back('/');
                return true;
            case 'b':
                out.push_back('\b');
                return true;
            case 'f':
                out.push_back('\f');
                return true;
            case 'n':
                out.push_back('\n');
                return true;
            case 'r':
                out.push_back('\r');
                return true;
            case 't':
                out.push_back('\t');
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        char32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            char32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        text::append_utf8(out, cp);
        return true;
    }

    // At the opening quote; the text is known to be valid UTF-8.
    bool string(std::string& out) {
        // Each run of plain bytes is copied with one append. A run ends at a quote, a backslash or
        // a byte below 0x20. Bytes of 0x80 and above are copied unchanged, which relies on the
        // text being valid UTF-8.
        ++p_;
        out.clear();
        for (;;) {
            const char* run = p_;
            while (p_ < end_ && *p_ != '"' && *p_ != '\\' &&
                   static_cast<unsigned char>(*p_) >= 0x20) {
                ++p_;
            }
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (p_ >= end_) return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            if (*p_ != '\\') return false;  // a raw control character
            ++p_;
            if (!escape(out)) return false;
        }
    }

    // Cursor into the text; end_ points one past its last byte.
    const char* p_;
    const char* end_;
    nlohmann::json_sax<io::Json>& sax_;
};

}  // namespace

// Each call builds its own Scanner, so calls share no state.
bool fast_json_sax(std::string_view text, nlohmann::json_sax<io::Json>& sax) {
    return Scanner(text, sax).run();
}

}  // namespace vantorell::translate
