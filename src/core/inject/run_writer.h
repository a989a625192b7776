#pragma once
// The one way an injection run changes a project file: refused outside the project, for a file
// that is read-only or changed since it was read; preceded by a byte-exact backup the first time
// the run writes that file; then written atomically.

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/io/atomic_file.h"

namespace vantorell::inject {

using WriteFn = std::function<io::WriteResult(const std::filesystem::path&, std::string_view)>;

// A failure that carries its own error code for the failed-file record.
class InjectFailure : public std::runtime_error {
public:
    InjectFailure(std::string code, const std::string& reason)
        : std::runtime_error(reason), code_(std::move(code)) {}
    const std::string& code() const { return code_; }

private:
    std::string code_;
};

inline constexpr const char* kOutsideProjectReason = "The file is outside the project folder";

class RunWriter {
public:
    // `real_root` empty: no project limit. `backup_dir` is used as given (resolve it first).
    RunWriter(std::filesystem::path backup_dir, std::filesystem::path real_root, WriteFn write);

    // Replaces the file at `real_path` (links resolved) with `bytes`; `original` is what it held
    // when read. Throws InjectFailure (outside the project, no backup) or std::runtime_error
    // (not writable, changed meanwhile, or the write failed; the file is then as it was).
    void write(const std::filesystem::path& real_path, std::string_view original,
               std::string_view bytes);

private:
    std::filesystem::path backup_dir_;
    std::filesystem::path real_root_;
    WriteFn write_;
    std::set<std::filesystem::path> backed_up_;
};

}  // namespace vantorell::inject
