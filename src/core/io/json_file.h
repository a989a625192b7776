#pragma once
// JSON text and files in the program's one style: indent 2, non-ASCII kept as it is, key order
// kept, invalid UTF-8 replaced by U+FFFD instead of failing.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/io/atomic_file.h"

namespace vantorell::io {

using Json = nlohmann::ordered_json;

// indent < 0 writes compact JSON.
std::string dump_json(const Json& value, int indent = 2);

// Writes through the atomic writer; `trailing_newline` adds one "\n" at the end.
WriteResult write_json_file(const std::filesystem::path& path, const Json& value, int indent = 2,
                            bool trailing_newline = false);

// Reads and parses a JSON file. Throws std::runtime_error (unreadable) or
// nlohmann::json::exception (invalid JSON).
Json read_json_file(const std::filesystem::path& path);

}  // namespace vantorell::io
