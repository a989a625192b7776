/*
 * Picks the copy beside the program when it exists, and otherwise the path under the current
 * folder, made absolute; lookup errors count as absent.
 */
#include "core/io/shipped_files.h"

namespace vantorell::io {
namespace fs = std::filesystem;

fs::path shipped_file_path(const fs::path& program_dir, const fs::path& relative) {
    std::error_code ec;
    if (!program_dir.empty()) {
        const fs::path beside = program_dir / relative;
        if (fs::exists(beside, ec)) return beside;
    }
    return fs::absolute(relative, ec);
}

}  // namespace vantorell::io
