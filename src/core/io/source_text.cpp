/*
 * Reads source text leniently and normalizes its line breaks. Maps byte offsets to 1-based line
 * numbers by binary search over the recorded position of every newline.
 */
#include "core/io/source_text.h"

#include <algorithm>
#include <cstring>

#include "core/io/atomic_file.h"
#include "core/text/utf8.h"

namespace vantorell::io {

std::string normalize_newlines(std::string_view text) {
    if (text.find('\r') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            // A CR LF pair yields a single LF, because the LF after the CR is skipped.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string read_source_lenient(const std::filesystem::path& path) {
    if (std::filesystem::is_directory(path)) {
        throw std::runtime_error("Cannot read " + path.string() + ": it is a folder");
    }
    // Invalid bytes are dropped before the newlines are normalized.
    return normalize_newlines(text::drop_invalid_utf8(read_file(path)));
}

LineIndex::LineIndex(std::string_view text) {
    const char* base = text.data();
    const char* p = base;
    const char* end = base + text.size();
    while (p < end) {
        const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!hit) break;
        const char* nl = static_cast<const char*>(hit);
        breaks_.push_back(static_cast<std::size_t>(nl - base));
        p = nl + 1;
    }
}

std::size_t LineIndex::line_of(std::size_t byte_offset) const {
    return 1 + static_cast<std::size_t>(
                   std::lower_bound(breaks_.begin(), breaks_.end(), byte_offset) - breaks_.begin());
}

}  // namespace vantorell::io
