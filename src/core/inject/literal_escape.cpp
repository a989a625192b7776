/*
 * Works out whether a byte range of source text lies inside a quoted literal, and of what kind,
 * then rewrites a translation so it can stand in that literal. literal_around runs a small
 * quote-tracking scan from the start of the range's line. When that finds nothing, it checks for
 * matching quotes right around the range. fit_into_literal uses the resulting quote, raw,
 * multiline and markup flags to choose between entity escaping, a refusal check for raw literals,
 * or backslash escaping.
 */
#include "core/inject/literal_escape.h"

#include <algorithm>
#include <cctype>

namespace vantorell::inject {
namespace {

// Backtick opens a template literal, which is always treated as multiline.
bool is_quote(char c) { return c == '"' || c == '\'' || c == '`'; }

// Bytes of 0x80 and above count as identifier bytes, so UTF-8 letters stay part of a word.
bool is_ident_byte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

// Backticks never form a triple quote.
bool is_triple_at(std::string_view text, std::size_t pos, char quote) {
    return quote != '`' && pos + 3 <= text.size() && text[pos] == quote &&
           text[pos + 1] == quote && text[pos + 2] == quote;
}

// A string prefix such as r, rb, Rf right before the opening quote at `quote_pos`.
bool has_raw_prefix(std::string_view text, std::size_t quote_pos, std::size_t line_begin) {
    // For a backtick, the only raw form recognised is a String.raw tag directly before it on the
    // same line.
    if (text[quote_pos] == '`') {
        constexpr std::string_view kRawTag = "String.raw";
        return quote_pos >= line_begin + kRawTag.size() &&
               text.substr(quote_pos - kRawTag.size(), kRawTag.size()) == kRawTag;
    }
    std::size_t start = quote_pos;
    while (start > line_begin && quote_pos - start < 3 && is_ident_byte(text[start - 1])) --start;
    const std::string_view prefix = text.substr(start, quote_pos - start);
    if (prefix.empty() || prefix.size() > 2) return false;
    if (start > line_begin && is_ident_byte(text[start - 1])) return false;
    bool raw = false;
    for (const char c : prefix) {
        if (std::string_view("rRbBuUfF").find(c) == std::string_view::npos) return false;
        raw = raw || c == 'r' || c == 'R';
    }
    return raw;
}

// Whether `pos` stands inside a markup tag: after "<name", with no ">" since then outside
// quotes and braces (attribute expressions such as onClick={() => go()} hold their own ">").
bool inside_tag(std::string_view text, std::size_t pos) {
    // The search for an opening "<name" reaches at most 4000 bytes back. With none found in that
    // window, the position counts as outside any tag.
    constexpr std::size_t kLookBack = 4000;
    const std::size_t floor = pos > kLookBack ? pos - kLookBack : 0;
    std::size_t lt = pos;
    while (lt > floor) {
        --lt;
        if (text[lt] == '<' && lt + 1 < pos && std::isalpha(static_cast<unsigned char>(text[lt + 1]))) {
            break;
        }
        if (lt == floor) return false;
    }
    if (text[lt] != '<') return false;
    // From the "<" forward, a quote hides everything until the same quote closes, braces nest, and
    // only a ">" at depth 0 outside quotes closes the tag. Example: in <a onClick={() => go()}
    // title=, the ">" of "=>" sits at depth 1, so the position after title= is still inside the
    // tag.
    int depth = 0;
    char quote = 0;
    for (std::size_t i = lt + 1; i < pos; ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth > 0) --depth;
        } else if (c == '>' && depth == 0) {
            return false;
        }
    }
    // Ending inside an open quote or an unclosed brace also counts as not being in a tag.
    return quote == 0 && depth == 0;
}

// An attribute value: `name="` (spaces allowed around "=") inside a tag.
bool is_attribute_value(std::string_view text, std::size_t quote_pos, std::size_t line_begin) {
    if (text[quote_pos] == '`') return false;
    // Walks back over spaces, one "=", more spaces, and then a name made of identifier bytes and
    // "-:@.". That name must be preceded by white space, as in <a href=" or <b @click=".
    std::size_t i = quote_pos;
    while (i > line_begin && text[i - 1] == ' ') --i;
    if (i == line_begin || text[i - 1] != '=') return false;
    --i;
    while (i > line_begin && text[i - 1] == ' ') --i;
    const std::size_t name_end = i;
    while (i > 0 && (is_ident_byte(text[i - 1]) || std::string_view("-:@.").find(text[i - 1]) !=
                                                       std::string_view::npos)) {
        --i;
    }
    if (i == name_end || i == 0 || !std::isspace(static_cast<unsigned char>(text[i - 1]))) {
        return false;
    }
    // inside_tag is asked about the name's start, so its scan stops before the attribute name.
    return inside_tag(text, i);
}

// quote 0 means outside any literal. open_pos is the opening quote's position, used later for the
// attribute check.
struct ScanState {
    LiteralContext literal;
    bool triple = false;
    std::size_t open_pos = 0;
};

// Advances the literal state over one character at `pos`; returns the next position.
std::size_t step(std::string_view text, std::size_t pos, std::size_t line_begin, ScanState& s) {
    const char c = text[pos];
    if (s.literal.quote == 0) {
        if (!is_quote(c)) return pos + 1;
        // Triple and prefix checks run only on the opening quote, and their results hold until the
        // literal closes.
        s.triple = is_triple_at(text, pos, c);
        s.open_pos = pos;
        s.literal.quote = c;
        s.literal.multiline = s.triple || c == '`';
        s.literal.raw = has_raw_prefix(text, pos, line_begin);
        return pos + (s.triple ? 3 : 1);
    }
    // Even in a raw literal a backslash keeps the next quote from closing it.
    if (c == '\\') return pos + 2;
    if (c != s.literal.quote) return pos + 1;
    // Inside a triple-quoted literal, a single quote character does not close it.
    if (s.triple && !is_triple_at(text, pos, c)) return pos + 1;
    const std::size_t next = pos + (s.triple ? 3 : 1);
    // Closing resets the whole state, including the raw and multiline flags.
    s = ScanState{};
    return next;
}

}  // namespace

LiteralContext literal_around(std::string_view text, std::size_t begin, std::size_t end) {
    // An invalid range gives an empty context (quote 0), which fit_into_literal passes through
    // unchanged.
    if (begin > end || end > text.size()) return {};
    const std::size_t nl = begin == 0 ? std::string_view::npos : text.rfind('\n', begin - 1);
    const std::size_t line_begin = nl == std::string_view::npos ? 0 : nl + 1;

    ScanState state;
    std::size_t pos = line_begin;
    while (pos < begin) pos = step(text, pos, line_begin, state);
    // A literal still open at `begin` means the range starts inside a literal opened earlier on
    // the same line.
    if (state.literal.quote != 0) {
        // Trust the scan only when that literal closes after the text on the same line (a
        // stray apostrophe earlier on the line would otherwise look like an open literal).
        if (state.literal.multiline) return state.literal;
        LiteralContext open = state.literal;
        open.markup = is_attribute_value(text, state.open_pos, line_begin);
        // The scan resumes at the range end, or later if the last step jumped past it, and must
        // reach the closing quote before the newline. Otherwise the adjacent-quote check below
        // decides.
        pos = std::max(pos, end);
        while (pos < text.size() && text[pos] != '\n') {
            pos = step(text, pos, line_begin, state);
            if (state.literal.quote == 0) return open;
        }
    }

    // The range counts as a literal only when the same quote character sits right before `begin`
    // and right at `end`, as with begin 1 and end 4 in 'abc'.
    if (begin == 0 || end >= text.size()) return {};
    const char q = text[begin - 1];
    if (!is_quote(q) || text[end] != q) return {};
    LiteralContext literal;
    literal.quote = q;
    // A triple quote needs three quotes on both sides; anything else is treated as one quote on
    // each side.
    const bool triple = begin >= 3 && is_triple_at(text, begin - 3, q) && is_triple_at(text, end, q);
    literal.multiline = triple || q == '`';
    const std::size_t open_pos = triple ? begin - 3 : begin - 1;
    literal.raw = has_raw_prefix(text, open_pos, std::min(line_begin, open_pos));
    // A triple-quoted literal is never treated as a markup attribute.
    literal.markup = !triple && is_attribute_value(text, open_pos, std::min(line_begin, open_pos));
    return literal;
}

std::optional<std::string> fit_into_literal(std::string_view translation,
                                            std::string_view source_text,
                                            const LiteralContext& literal) {
    // Outside a literal, the translation is used as it is.
    if (literal.quote == 0) return std::string(translation);
    const char q = literal.quote;

    // In an attribute value, only the quote character is replaced, by an HTML entity; backslashes
    // and newlines pass through unchanged.
    if (literal.markup) {
        const std::string_view entity = q == '"' ? "&quot;" : "&#39;";
        std::string out;
        for (const char c : translation) {
            if (c == q) {
                out += entity;
            } else {
                out.push_back(c);
            }
        }
        return out;
    }

    // A raw literal cannot escape anything, so nullopt refuses a translation containing the quote,
    // or a newline in a single-line literal. An odd run of trailing backslashes is refused too,
    // because it would escape the closing quote: two trailing backslashes pass, one does not.
    if (literal.raw) {
        for (const char c : translation) {
            if (c == q) return std::nullopt;
            if (!literal.multiline && (c == '\n' || c == '\r')) return std::nullopt;
        }
        std::size_t trailing = 0;
        while (trailing < translation.size() &&
               translation[translation.size() - 1 - trailing] == '\\') {
            ++trailing;
        }
        if (trailing % 2 == 1) return std::nullopt;
        return std::string(translation);
    }

    // When the source text holds a backslash, the translation is taken to be in escaped form too,
    // and its backslash pairs are copied as written. Otherwise every backslash is doubled, so
    // backslash-n becomes two backslashes and an n.
    const bool escaped_form = source_text.find('\\') != std::string_view::npos;
    std::string out;
    out.reserve(translation.size() + 8);
    for (std::size_t i = 0; i < translation.size(); ++i) {
        const char c = translation[i];
        if (c == '\\') {
            if (escaped_form && i + 1 < translation.size()) {
                // An escape pair of the source form stays as written.
                out.push_back(c);
                out.push_back(translation[++i]);
            } else {
                out += "\\\\";
            }
        } else if (c == q) {
            out.push_back('\\');
            out.push_back(c);
        } else if ((c == '\n' || c == '\r') && !literal.multiline) {
            // A CRLF pair becomes a single \n escape.
            if (c == '\r' && i + 1 < translation.size() && translation[i + 1] == '\n') ++i;
            out += "\\n";
        } else if (c == '$' && q == '`' && i + 1 < translation.size() && translation[i + 1] == '{') {
            out += "\\$";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace vantorell::inject
