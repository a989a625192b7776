#pragma once
// Files that ship with the program (the icon, the pattern table) are looked up beside the
// program first and then in the current folder.

#include <filesystem>
#include <string>

namespace vantorell::io {

// The absolute path of a shipped file: `program_dir/relative` when it exists there, else
// `current folder/relative` (which may not exist; callers check).
std::filesystem::path shipped_file_path(const std::filesystem::path& program_dir,
                                        const std::filesystem::path& relative);

}  // namespace vantorell::io
