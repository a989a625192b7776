/*
 * Collects every entry under a root whose bare name passes a predicate, then sorts the paths. A
 * root that cannot be opened gives an empty list. The two string helpers work on names alone,
 * without touching the file system.
 */
#include "core/io/file_walk.h"

#include <algorithm>

namespace vantorell::io {
namespace fs = std::filesystem;

std::vector<fs::path> walk_matching(const fs::path& root,
                                    const std::function<bool(std::string_view name)>& wanted) {
    std::vector<fs::path> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    const fs::recursive_directory_iterator end;
    while (!ec && it != end) {
        const std::string name = it->path().filename().string();
        if (wanted(name)) found.push_back(it->path());
        // On an error, pop leaves the folder being listed and moves on to the next entry of its
        // parent. If pop fails too, the error stays set and the loop ends.
        it.increment(ec);
        if (ec) {
            // An entry that vanished or a folder that cannot be listed: skip it and go on.
            ec.clear();
            if (it == end) break;
            it.pop(ec);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string python_suffix(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // Example: "a.tar.gz" gives ".gz", while ".bashrc" and "notes." give "".
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return {};
    return std::string(name.substr(dot));
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace vantorell::io
