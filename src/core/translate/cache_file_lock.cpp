/*
 * Hands out one shared mutex per cache file, keyed by its canonical path string.
 */
#include "core/translate/cache_file_lock.h"

#include <map>
#include <string>

namespace vantorell::translate {

std::shared_ptr<std::mutex> cache_file_mutex(const std::filesystem::path& file) {
    struct Registry {
        std::mutex mutex;
        std::map<std::string, std::shared_ptr<std::mutex>> locks;
    };
    static auto* registry = new Registry;  // leaked on purpose: detached saves may outlive main

    std::error_code ec;
    std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
    // When canonicalising fails, the path is only normalised lexically, so a spelling through a
    // symlink may then map to a different mutex.
    if (ec) canonical = std::filesystem::absolute(file).lexically_normal();

    std::lock_guard lock(registry->mutex);
    auto& slot = registry->locks[canonical.string()];
    if (!slot) slot = std::make_shared<std::mutex>();
    return slot;
}

}  // namespace vantorell::translate
