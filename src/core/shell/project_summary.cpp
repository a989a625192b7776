/*
 * Builds the one-line summary of a project folder. summarize_project walks the tree once, counting
 * regular files whose names end in one of the listed suffixes and adding up their sizes.
 * project_summary_text turns that count and byte total into the display line, with folder_name
 * supplying the label. project_summary_error_text builds an error line, cutting the message by
 * code points so a multi-byte character is never split.
 */
#include "core/shell/project_summary.h"

#include <array>
#include <string_view>

#include "core/text/py_text.h"
#include "core/text/utf8.h"

namespace vantorell::shell {
namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 10> kSummarySuffixes = {
    ".py", ".js", ".java", ".cpp", ".c", ".html", ".css", ".php", ".rb", ".go"};

bool has_summary_suffix(std::string_view name) {
    for (std::string_view suffix : kSummarySuffixes) {
        // The suffix test runs on the whole file name, so "main.cpp" matches ".cpp" but "main.CPP"
        // does not. The size check keeps the subtraction from wrapping and substr from starting
        // past the end.
        if (name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
            return true;
        }
    }
    return false;
}

}  // namespace

ProjectSummary summarize_project(const fs::path& folder) {
    // One walk is enough: no summary suffix is the ending of another, so a file counts at
    // most once either way.
    ProjectSummary summary;
    // With the default iterator options, directory symlinks are not followed, and an unreadable
    // folder throws instead of being skipped.
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it) {
        if (!it->is_regular_file()) continue;
        if (!has_summary_suffix(it->path().filename().string())) continue;
        ++summary.files;
        // Both is_regular_file and file_size follow a symlink, so a link to a regular file is
        // counted with its target's size.
        summary.bytes += it->file_size();
    }
    return summary;
}

std::string folder_name(const fs::path& folder) {
    fs::path p = folder;
    // "/home/u/proj/" has an empty filename, so its parent "/home/u/proj" is used, and the result
    // is "proj".
    if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
    return p.filename().string();
}

std::string project_summary_text(const fs::path& folder, const ProjectSummary& summary) {
    // 1048576 is 1024 × 1024, so 1,572,864 bytes shows as "1.5 MB".
    const double mb = static_cast<double>(summary.bytes) / 1048576.0;
    return "📁 " + folder_name(folder) + " | 📄 " + std::to_string(summary.files) + " Files | 💾 " +
           text::format_fixed(mb, 1) + " MB";
}

std::string project_summary_error_text(const std::string& error) {
    // The message is cut after 50 code points, and "..." is appended even when the message is
    // shorter.
    return "❌ error in reading notifications: " + text::cp_left(error, 50) + "...";
}

}  // namespace vantorell::shell
