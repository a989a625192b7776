#pragma once
// A translation put inside a quoted literal must leave the literal valid: its quote characters
// and backslashes are escaped, and a line break becomes "\n" where the literal cannot span lines.
// In a markup attribute value the quote character becomes an entity instead.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantorell::inject {

struct LiteralContext {
    char quote = 0;          // the literal's quote character; 0 when the text is not in one
    bool multiline = false;  // triple-quoted or a template literal: line breaks may stand raw
    bool raw = false;        // a raw string (r"...", String.raw`...`): backslashes stand as they are
    bool markup = false;     // an attribute value in a tag (name="..."): entities, not backslashes
};

// The literal that holds the bytes [begin, end) of `text` (LF line ends), judged from the
// line the text starts on: the literal open at `begin` when it closes on that line after the
// text (or may span lines), else the quote right before `begin` when the same one follows `end`.
LiteralContext literal_around(std::string_view text, std::size_t begin, std::size_t end);

// The translation as it must stand in place of `source_text` inside the literal. A source text
// that holds backslashes is written in escaped form, and so is its translation then: its escape
// pairs stay as they are and only stray quotes and a trailing lone backslash get escaped.
// Nothing when the translation cannot stand in a raw literal (it holds the quote character, a
// line break where none may stand, or ends in a lone backslash).
std::optional<std::string> fit_into_literal(std::string_view translation,
                                            std::string_view source_text,
                                            const LiteralContext& literal);

}  // namespace vantorell::inject
