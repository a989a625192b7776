#pragma once
// Project source files as text, and line numbers of positions in them.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantorell::io {

// CR LF and lone CR become LF, as when a file is read in text mode with universal newlines.
std::string normalize_newlines(std::string_view text);

// Reads a file as UTF-8, dropping undecodable bytes, with universal newlines; a BOM is kept.
// Throws std::runtime_error when the path cannot be read (a folder, a locked file).
std::string read_source_lenient(const std::filesystem::path& path);

// Line numbers of byte offsets: line 1 + the number of "\n" before the offset.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);
    std::size_t line_of(std::size_t byte_offset) const;

private:
    std::vector<std::size_t> breaks_;
};

}  // namespace vantorell::io
