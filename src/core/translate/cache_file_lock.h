#pragma once
// One mutex per cache file for the whole process: every cache object on that file saves under
// it, so two objects never interleave their read-merge-write and drop each other's entries.

#include <filesystem>
#include <memory>
#include <mutex>

namespace vantorell::translate {

// The same mutex for every spelling of the same path. Never freed, so that a background save
// still running at process exit finds it.
std::shared_ptr<std::mutex> cache_file_mutex(const std::filesystem::path& file);

}  // namespace vantorell::translate
