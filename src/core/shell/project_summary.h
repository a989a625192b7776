#pragma once
// The one-line summary of a chosen project folder on the scan tab.

#include <cstdint>
#include <filesystem>
#include <string>

namespace vantorell::shell {

struct ProjectSummary {
    std::int64_t files = 0;
    std::uintmax_t bytes = 0;
};

// Counts the regular files under `folder` (every depth, hidden folders too, folder links not
// followed) whose names end with one of the summary suffixes (.py .js .java .cpp .c .html .css
// .php .rb .go, case-sensitive), with their total size. Throws std::filesystem::filesystem_error
// when a folder cannot be read or a file vanishes.
ProjectSummary summarize_project(const std::filesystem::path& folder);

// "📁 {folder name} | 📄 {count} Files | 💾 {size} MB"
std::string project_summary_text(const std::filesystem::path& folder, const ProjectSummary& summary);
// "❌ error in reading notifications: {first 50 characters of error}..."
std::string project_summary_error_text(const std::string& error);

// The last component of a folder path, also when the path ends with a separator.
std::string folder_name(const std::filesystem::path& folder);

}  // namespace vantorell::shell
