/*
 * Writes the YAML export by hand: a metadata mapping, then a translations mapping of merged pairs,
 * with every key and value passed through yaml_scalar. yaml_scalar picks the lightest form that
 * reads back as the same string. It is plain when no indicator, typed-looking word or awkward
 * character is present; single-quoted when every character may stand raw; otherwise double-quoted
 * with escapes. A key whose written form exceeds kMaxImplicitKey code points becomes an explicit
 * "? key" entry.
 */
#include "core/export/yaml_format.h"

#include <array>
#include <cstdio>

#include "core/export/export_pairs.h"
#include "core/text/utf8.h"

namespace vantorell::exports {
namespace {

// Readers refuse a longer implicit key; longer ones are written as explicit "? key" entries.
constexpr std::size_t kMaxImplicitKey = 1000;

// Characters that may stand raw in a one-line scalar (tab, line breaks and the characters that
// YAML 1.1 readers treat as line breaks or refuse are not among them).
bool is_raw_printable(char32_t cp) {
    // ASCII controls and DEL fail this test, as does everything from 0x80 to 0x9F, since the next
    // range starts at 0xA0.
    if (cp >= 0x20 && cp <= 0x7E) return true;
    // U+2028 and U+2029 are the line and paragraph separators. Surrogates D800–DFFF lie between
    // the two ranges and fail.
    if (cp >= 0xA0 && cp <= 0xD7FF) return cp != 0x2028 && cp != 0x2029;
    // U+FEFF, the byte order mark, is excluded.
    if (cp >= 0xE000 && cp <= 0xFFFD) return cp != 0xFEFF;
    return cp >= 0x10000 && cp <= 0x10FFFF;
}

bool all_raw_printable(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (!is_raw_printable(text::decode_next(text, pos))) return false;
    }
    return true;
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Plain scalars that a YAML 1.1 or 1.2 reader resolves to something other than a string.
bool looks_typed(std::string_view text) {
    static const std::array<std::string_view, 10> words = {"null", "~",  "true", "false", "yes",
                                                           "no",   "on", "off",  "y",     "n"};
    // Only ASCII letters are lowered, so "TRUE", "Yes" and "Off" all match the word list and get
    // quoted.
    const std::string lower = ascii_lower(text);
    for (std::string_view word : words) {
        if (lower == word) return true;
    }
    // "<<" is the merge key and "=" the value key in YAML 1.1, so both must be quoted.
    if (text == "<<" || text == "=") return true;
    // front() is safe because can_be_plain rejects the empty text first. Any text starting with a
    // digit, '+' or '.' counts as typed, even "3 apples", so the test errs toward quoting.
    const char first = text.front();
    return (first >= '0' && first <= '9') || first == '+' || first == '.';
}

bool can_be_plain(std::string_view text) {
    if (text.empty() || !all_raw_printable(text)) return false;
    // These are the indicator characters that start YAML syntax (sequence, mapping, flow, comment,
    // anchor, alias, tag, block scalar, quotes, directive, reserved), plus a leading space.
    static constexpr std::string_view indicators = "-?:,[]{}#&*!|>'\"%@` ";
    if (indicators.find(text.front()) != std::string_view::npos) return false;
    // A trailing space would be dropped by a reader, and a trailing colon would read as a key.
    if (text.back() == ' ' || text.back() == ':') return false;
    // ": " starts a mapping value and " #" starts a comment anywhere in the line.
    if (text.find(": ") != std::string_view::npos || text.find(" #") != std::string_view::npos) {
        return false;
    }
    return !looks_typed(text);
}

std::string double_quoted(std::string_view text) {
    std::string out = "\"";
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = text::decode_next(text, pos);
        switch (cp) {
            case U'\\':
                out += "\\\\";
                continue;
            case U'"':
                out += "\\\"";
                continue;
            case 0x00:
                out += "\\0";
                continue;
            case 0x07:
                out += "\\a";
                continue;
            case 0x08:
                out += "\\b";
                continue;
            case 0x09:
                out += "\\t";
                continue;
            case 0x0A:
                out += "\\n";
                continue;
            case 0x0B:
                out += "\\v";
                continue;
            case 0x0C:
                out += "\\f";
                continue;
            case 0x0D:
                out += "\\r";
                continue;
            case 0x1B:
                out += "\\e";
                continue;
            case 0x2028:
                out += "\\L";
                continue;
            case 0x2029:
                out += "\\P";
                continue;
            default:
                break;
        }
        if (is_raw_printable(cp)) {
            // Raw characters are copied as their original bytes, so multi-byte UTF-8 stays
            // unescaped.
            out.append(text.substr(start, pos - start));
            continue;
        }
        std::array<char, 12> buf{};
        if (cp <= 0xFF) {
            std::snprintf(buf.data(), buf.size(), "\\x%02X", static_cast<unsigned>(cp));
        } else {
            std::snprintf(buf.data(), buf.size(), "\\u%04X", static_cast<unsigned>(cp));
        }
        out += buf.data();
    }
    out.push_back('"');
    return out;
}

std::string mapping_entry(const std::string& indent, std::string_view key,
                          const std::string& value) {
    // The key is measured after quoting, so quotes and escapes count toward the limit. A
    // 999-code-point key that needs quotes reaches 1001 and goes explicit.
    const std::string key_text = yaml_scalar(key);
    if (text::cp_length(key_text) > kMaxImplicitKey) {
        return indent + "? " + key_text + "\n" + indent + ": " + value + "\n";
    }
    return indent + key_text + ": " + value + "\n";
}

}  // namespace

std::string yaml_scalar(std::string_view text) {
    if (can_be_plain(text)) return std::string(text);
    // Single quotes allow no escapes, only "''" for a quote, so this style serves only all-raw
    // texts: "it's" becomes 'it''s'.
    if (all_raw_printable(text)) {
        std::string out = "'";
        // A byte-wise loop is enough because "'" is ASCII and never occurs inside a multi-byte
        // UTF-8 sequence.
        for (char c : text) {
            if (c == '\'') out.push_back('\'');
            out.push_back(c);
        }
        out.push_back('\'');
        return out;
    }
    return double_quoted(text);
}

Rendered render_yaml(const i18n::StringRecordList& records, const ExportContext& context) {
    const auto pairs = merge_pairs(collect_pairs(records));
    std::string out = "metadata:\n";
    out += mapping_entry("  ", "generated_by", yaml_scalar("Vantorell"));
    // The count is written bare so it reads back as an integer.
    out += mapping_entry("  ", "total_keys", std::to_string(pairs.size()));
    out += mapping_entry("  ", "export_date",
                         yaml_scalar(text::format_local(context.now, text::kStampSeconds)));
    // An empty mapping needs the flow form "{}", because a bare "translations:" line would read as
    // null.
    if (pairs.empty()) {
        out += "translations: {}\n";
    } else {
        out += "translations:\n";
        for (const ExportPair& pair : pairs) {
            out += mapping_entry("  ", pair.key, yaml_scalar(pair.value));
        }
    }
    Rendered rendered;
    rendered.text = platform_lines(std::move(out));
    rendered.count = pairs.size();
    return rendered;
}

}  // namespace vantorell::exports
