#pragma once
// The direct-text injector: writes the translations of string records over their source texts
// in the project's own files. The runs take their own copies of the project folder and the
// records and keep nothing between calls; a run never changes a record.
//
// A file is never lost or left half-written: before a run first writes a file, a byte-exact
// copy goes into `backup_dir`; every write is atomic; a file outside the project folder is
// never written; line ends, a BOM and every byte outside the replaced texts are kept.

#include <filesystem>
#include <string>
#include <vector>

#include "core/inject/backup_store.h"
#include "core/inject/injection_record.h"
#include "core/inject/injection_result.h"
#include "core/inject/project_run.h"
#include "core/inject/simple_injection.h"
#include "core/inject/translation_validation.h"
#include "core/io/atomic_file.h"

namespace vantorell::inject {

struct InjectorStats {
    int total_injections = 0;
    int successful = 0;
    int failed = 0;
    int restored = 0;
};

nlohmann::ordered_json to_json(const InjectorStats& stats);

class SmartInjector {
public:
    SmartInjector() = default;

    // Relative to the current folder when the call starts, not to the project.
    std::string backup_dir = ".kestrovane_backups";
    int max_backups = 10;
    InjectorStats injection_stats;
    // Every project file write goes through this (tests put a failing writer here).
    WriteFn write_file = io::write_file_atomic;

    // Called on a worker thread; `control` may ask the run to stop between files.
    InjectionRunResult smart_inject_project(std::string project_path,
                                            std::vector<InjectionRecord> translations,
                                            RunControl control = {}) const;
    // The smart run, then the simple method on failed files with a retried error code.
    InjectionRunResult safe_inject_project(std::string project_path,
                                           std::vector<InjectionRecord> translations,
                                           RunControl control = {}) const;

    TranslationValidationReport validate_translations_for_injection(
        const std::vector<InjectionRecord>& translations) const;

    InjectorStats get_injection_stats() const { return injection_stats; }

    // Empties `backup_dir` of the injector's backups and their metadata files.
    BackupClearResult clear_backups() const;

    // The safe run's fallback for one file, on its own (no project limit applies).
    SimpleInjectResult simple_inject_file(const std::string& file_path,
                                          std::vector<InjectionRecord> translations) const;

private:
    RunSettings settings(RunControl control) const;
};

}  // namespace vantorell::inject
