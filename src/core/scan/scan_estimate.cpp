/*
 * Estimates a scan's string count from one walk of the project. Files ending in one of the scan
 * type's extensions are grouped by extension in list order, and the first 100 are sampled. Each
 * readable regular file under 500000 bytes adds its code-point length divided by 50. When there
 * are more than 100 candidates, the sum is scaled by candidates/100, capped at 10.
 */
#include "core/scan/scan_estimate.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/io/file_walk.h"
#include "core/io/source_text.h"
#include "core/log/console.h"
#include "core/text/utf8.h"

namespace vantorell::scan {
namespace fs = std::filesystem;

namespace {

const std::vector<std::string>& estimate_extensions(const std::string& scan_type) {
    static const std::vector<std::string> gui = {".py", ".js", ".html", ".xml", ".ui",
                                                 ".json", ".ts", ".jsx", ".tsx", ".vue"};
    static const std::vector<std::string> full = {".py", ".js", ".html", ".php", ".java", ".cpp",
                                                  ".c", ".cs", ".go", ".rb", ".swift", ".kt",
                                                  ".rs", ".ts", ".jsx", ".vue"};
    static const std::vector<std::string> other = {".txt", ".md", ".ini", ".cfg",
                                                   ".conf", ".xml", ".json"};
    if (scan_type == "gui") return gui;
    if (scan_type == "full") return full;
    return other;
}

constexpr std::size_t kSampleFiles = 100;
constexpr std::uintmax_t kMaxSampleBytes = 500000;

}  // namespace

std::int64_t estimate_strings_in_project(const std::string& project_path,
                                         const std::string& scan_type) {
    try {
        const auto& extensions = estimate_extensions(scan_type);
        // One walk; candidates are grouped by extension in the list's order, as a walk per
        // extension would give them.
        std::vector<std::vector<fs::path>> by_extension(extensions.size());
        const auto wanted = [&](std::string_view name) {
            return std::any_of(extensions.begin(), extensions.end(),
                               [&](const std::string& ext) { return io::ends_with(name, ext); });
        };
        for (const auto& path : io::walk_matching(project_path, wanted)) {
            const std::string name = path.filename().string();
            for (std::size_t i = 0; i < extensions.size(); ++i) {
                // A name ending in more than one listed extension would be added to each group and
                // could be sampled once per group.
                if (io::ends_with(name, extensions[i])) by_extension[i].push_back(path);
            }
        }
        std::vector<fs::path> candidates;
        for (auto& group : by_extension) {
            candidates.insert(candidates.end(), group.begin(), group.end());
        }

        std::int64_t estimate = 0;
        std::int64_t read = 0;
        // The limit counts candidates tried, not files read, so skipped or unreadable files lower
        // read.
        for (std::size_t i = 0; i < candidates.size() && i < kSampleFiles; ++i) {
            std::error_code ec;
            if (!fs::is_regular_file(candidates[i], ec)) continue;
            const auto size = fs::file_size(candidates[i], ec);
            if (ec || size >= kMaxSampleBytes) continue;
            try {
                const std::string text = io::read_source_lenient(candidates[i]);
                // For example, a file of 12,000 code points adds 240.
                estimate += static_cast<std::int64_t>(text::cp_length(text) / 50);
                ++read;
            } catch (const std::exception&) {
            }
        }
        // Also reached when candidates exist but every one was skipped or unreadable.
        if (read == 0) {
            log::console("⚠️ No files found for estimation, using default value");
            return 500;
        }
        // For example, 450 candidates give a factor of 4.5, turning a sample sum of 2,000 into
        // 9,000; 2,000 candidates hit the cap of 10.
        if (candidates.size() > kSampleFiles) {
            const double factor =
                std::min(static_cast<double>(candidates.size()) / 100.0, 10.0);
            estimate = static_cast<std::int64_t>(static_cast<double>(estimate) * factor);
        }
        log::console("📊 String estimate: " + std::to_string(estimate) + " strings (based on " +
                     std::to_string(read) + " files)");
        // A small count is raised to 10; three tiny files summing to 3 return 10.
        return std::max<std::int64_t>(10, estimate);
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ Error estimating strings: ") + e.what());
        return 1000;
    }
}

}  // namespace vantorell::scan
