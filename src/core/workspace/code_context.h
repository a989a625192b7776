#pragma once
// The code around a found string, as the editor's context pane shows it: a few lines either
// side, or the whole enclosing block.

#include <filesystem>
#include <string>
#include <vector>

namespace vantorell::workspace {

// Lines of a file's text (universal newlines; no empty line after a final line break).
std::vector<std::string> text_lines(const std::string& text);

// Lines `line - n` to `line + n`, clipped; the requested line marked ">>> ", the others
// numbered. "خط {line} Out of file range" for a line outside the file.
std::string extended_context(const std::vector<std::string>& lines, long line, int n);

// The block that holds `line`: upwards to the nearest line opening a block, downwards while
// lines are indented deeper; at most 50 lines, under a header naming the file and the lines.
std::string function_context(const std::vector<std::string>& lines, const std::string& file_name,
                             long line);

// The same over a file on disk; a missing file gives "File not found: {path}", a read error
// its own message.
std::string get_extended_context(const std::filesystem::path& file, long line, int n);
std::string get_function_context(const std::filesystem::path& file, long line);

}  // namespace vantorell::workspace
