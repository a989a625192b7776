#pragma once
// A quick guess, before a scan starts, of how many strings it will find, from the sizes of at
// most 100 files.

#include <cstdint>
#include <string>

namespace vantorell::scan {

// `scan_type` "full", "gui" or anything else (the fallback scan). At least 10 after a count,
// 500 when no file could be read, 1000 after an unexpected failure. Prints one console line.
std::int64_t estimate_strings_in_project(const std::string& project_path,
                                         const std::string& scan_type = "full");

}  // namespace vantorell::scan
