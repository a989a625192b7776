#pragma once
// Which file a record names, and whether a file lies inside the project. Records are matched
// to files by their normalised full path only: a bare name is a path relative to the project,
// never "any file of that name".

#include <filesystem>
#include <string>
#include <vector>

#include "core/inject/injection_record.h"

namespace vantorell::inject {

// The project folder as an absolute, normalised path without a trailing separator.
std::filesystem::path project_root(const std::string& project_path);

// A record's `file` as a full path: a relative one is joined to the project folder; both are
// normalised lexically ("./a.py" and "a.py" name the same file).
std::filesystem::path full_path_of(const std::string& file, const std::filesystem::path& root);

// True when `real_path` lies below `real_root` (both already resolved through their links).
bool is_inside(const std::filesystem::path& real_path, const std::filesystem::path& real_root);

// The file's real path when it exists and lies inside the project; otherwise empty.
// Throws std::filesystem::filesystem_error when the links cannot be resolved.
std::filesystem::path resolve_inside(const std::filesystem::path& path,
                                     const std::filesystem::path& root);

// The records whose non-empty `file` names `file_path`, in their order.
std::vector<InjectionRecord> records_for_file(const std::vector<InjectionRecord>& records,
                                              const std::string& file_path,
                                              const std::string& project_path);

}  // namespace vantorell::inject
