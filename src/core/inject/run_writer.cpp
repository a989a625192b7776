#include "core/inject/run_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/inject/backup_store.h"
#include "core/inject/injection_result.h"
#include "core/inject/project_paths.h"

namespace vantorell::inject {
namespace fs = std::filesystem;

RunWriter::RunWriter(fs::path backup_dir, fs::path real_root, WriteFn write)
    : backup_dir_(std::move(backup_dir)), real_root_(std::move(real_root)), write_(std::move(write)) {
    if (!write_) write_ = io::write_file_atomic;
}

void RunWriter::write(const fs::path& real_path, std::string_view original, std::string_view bytes) {
    // Checked again right before writing: a link may have been changed since the file was read.
    const fs::path target = fs::weakly_canonical(real_path);
    if (!real_root_.empty() && !is_inside(target, real_root_)) {
        throw InjectFailure(kOutsideProject, kOutsideProjectReason);
    }
    // A rename would replace a file its owner made read-only; writing in place would have failed.
    if (::access(target.c_str(), W_OK) != 0) {
        throw std::runtime_error("Cannot write " + target.string() + ": " + std::strerror(errno));
    }
    // Someone saved the file since it was read: writing now would lose that change.
    if (io::read_file(target) != original) {
        throw std::runtime_error("Cannot write " + target.string() +
                                 ": the file changed while the injection was running");
    }
    if (!backed_up_.count(target)) {
        try {
            make_run_backup(backup_dir_, target, original);
        } catch (const std::exception& e) {
            throw InjectFailure(kBackupFailed, std::string("Error creating backup: ") + e.what());
        }
        backed_up_.insert(target);
    }
    const io::WriteResult written = write_(target, bytes);
    if (!written) throw std::runtime_error(written.error);
}

}  // namespace vantorell::inject
