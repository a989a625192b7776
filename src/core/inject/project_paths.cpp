/*
 * Turns the file names in injection records and the project folder into absolute, lexically
 * normalised paths, so that a record can be matched to a file by plain path equality. It also
 * tests whether a path lies inside the project. `project_root` and `full_path_of` produce the
 * comparable form, `records_for_file` compares with it, and `resolve_inside` resolves links on
 * both sides before the containment test.
 */
#include "core/inject/project_paths.h"

namespace vantorell::inject {
namespace fs = std::filesystem;

namespace {

// A path such as "a/b/" has an empty filename, so the loop climbs to "a/b". It stops at a bare
// root like "/", which has no relative part.
fs::path without_trailing_separator(fs::path p) {
    while (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
    return p;
}

}  // namespace

fs::path project_root(const std::string& project_path) {
    if (project_path.empty()) return {};
    return without_trailing_separator(fs::absolute(fs::path(project_path)).lexically_normal());
}

fs::path full_path_of(const std::string& file, const fs::path& root) {
    fs::path p(file);
    if (p.is_relative()) p = root / p;
    return without_trailing_separator(p.lexically_normal());
}

bool is_inside(const fs::path& real_path, const fs::path& real_root) {
    const fs::path rel = real_path.lexically_relative(real_root);
    // An empty result means the two paths share no base, for example different drives. "." means
    // the path is the root itself. Neither counts as inside.
    if (rel.empty() || rel == ".") return false;
    // A first element of ".." means the path climbs above the root.
    return *rel.begin() != "..";
}

fs::path resolve_inside(const fs::path& path, const fs::path& root) {
    // `canonical` throws when the path does not exist.
    const fs::path real = fs::canonical(path);
    const fs::path real_root = fs::canonical(root);
    return is_inside(real, real_root) ? real : fs::path{};
}

std::vector<InjectionRecord> records_for_file(const std::vector<InjectionRecord>& records,
                                              const std::string& file_path,
                                              const std::string& project_path) {
    std::vector<InjectionRecord> out;
    if (file_path.empty()) return out;
    const fs::path root = project_root(project_path);
    const fs::path wanted = full_path_of(file_path, root);
    for (const auto& record : records) {
        if (record.file.empty()) continue;
        // Both sides go through the same normalisation, so "./a.py" and "a.py" select the same
        // records.
        if (full_path_of(record.file, root) == wanted) out.push_back(record);
    }
    return out;
}

}  // namespace vantorell::inject
