#pragma once
// UTF-8 code-point helpers. Lengths and cuts that users see count code points, never bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantorell::text {

// Decodes the code point at `pos` and advances `pos` past it. An invalid or truncated
// sequence yields U+FFFD and advances by one byte, so every byte is consumed exactly once.
char32_t decode_next(std::string_view s, std::size_t& pos);

void append_utf8(std::string& out, char32_t cp);
std::u32string to_u32(std::string_view s);
std::string from_u32(std::u32string_view s);

bool is_valid_utf8(std::string_view s);
// Replaces every invalid sequence with U+FFFD.
std::string replace_invalid_utf8(std::string_view s);
// Drops undecodable bytes (surrogates and overlong forms count as undecodable).
std::string drop_invalid_utf8(std::string_view s);

// Number of code points (an invalid byte counts as one).
std::size_t cp_length(std::string_view s);
// The first `n` code points.
std::string cp_left(std::string_view s, std::size_t n);
// The last `n` code points.
std::string cp_right(std::string_view s, std::size_t n);
// Code points [start, start + count).
std::string cp_substr(std::string_view s, std::size_t start, std::size_t count = std::string::npos);

}  // namespace vantorell::text
