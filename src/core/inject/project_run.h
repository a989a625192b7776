#pragma once
// The project-level injection runs: the smart run over every file the records name, and the
// safe run, which retries some failed files with the simple method.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/inject/injection_record.h"
#include "core/inject/injection_result.h"
#include "core/inject/run_writer.h"

namespace vantorell::inject {

struct FileProgress {
    std::size_t index = 0;  // 1-based
    std::size_t total = 0;
    std::string file;       // full path
};

struct RunControl {
    // Checked before each file: once set, the run finishes the file in hand and stops.
    std::shared_ptr<const std::atomic<bool>> stop;
    // Called on the running thread before each file.
    std::function<void(const FileProgress&)> on_file;

    bool stop_requested() const { return stop && stop->load(); }
};

struct RunSettings {
    std::filesystem::path backup_dir;  // absolute
    WriteFn write;
    RunControl control;
};

// Records with the same id are taken once (the first); records without an id are all kept.
std::vector<InjectionRecord> unique_by_id(std::vector<InjectionRecord> records);

InjectionRunResult smart_run(const std::string& project_path, std::vector<InjectionRecord> records,
                             const RunSettings& settings);
InjectionRunResult safe_run(const std::string& project_path, std::vector<InjectionRecord> records,
                            const RunSettings& settings);

}  // namespace vantorell::inject
