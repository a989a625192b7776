#pragma once
// Walking a project tree: every depth, hidden folders included, folder links not followed (a
// link loop cannot hang a walk), unreadable folders passed over.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorell::io {

// Every entry under `root` (files, folders and links) whose name passes `wanted`, in sorted
// path order.
std::vector<std::filesystem::path> walk_matching(
    const std::filesystem::path& root, const std::function<bool(std::string_view name)>& wanted);

// A file name's suffix the way Python's pathlib gives it: from the last dot, "" for a name
// without a dot, a name whose last dot is its first character (".bashrc") or its last.
std::string python_suffix(std::string_view name);

bool ends_with(std::string_view text, std::string_view suffix);

}  // namespace vantorell::io
