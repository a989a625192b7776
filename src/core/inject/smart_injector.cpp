/*
 * Forwards each public call to its free function, building run settings from the injector's fields
 * on every call, so a change to backup_dir or write_file takes effect at the next call.
 */
#include "core/inject/smart_injector.h"

namespace vantorell::inject {
namespace fs = std::filesystem;

// ordered_json keeps the keys in the order written here.
nlohmann::ordered_json to_json(const InjectorStats& stats) {
    nlohmann::ordered_json out;
    out["total_injections"] = stats.total_injections;
    out["successful"] = stats.successful;
    out["failed"] = stats.failed;
    out["restored"] = stats.restored;
    return out;
}

RunSettings SmartInjector::settings(RunControl control) const {
    RunSettings s;
    std::error_code ec;
    // Resolved against the current folder at call time; if that fails, the relative path is kept.
    s.backup_dir = fs::absolute(fs::path(backup_dir), ec);
    if (ec) s.backup_dir = backup_dir;
    s.write = write_file;
    s.control = std::move(control);
    return s;
}

InjectionRunResult SmartInjector::smart_inject_project(std::string project_path,
                                                       std::vector<InjectionRecord> translations,
                                                       RunControl control) const {
    return smart_run(project_path, std::move(translations), settings(std::move(control)));
}

InjectionRunResult SmartInjector::safe_inject_project(std::string project_path,
                                                      std::vector<InjectionRecord> translations,
                                                      RunControl control) const {
    return safe_run(project_path, std::move(translations), settings(std::move(control)));
}

TranslationValidationReport SmartInjector::validate_translations_for_injection(
    const std::vector<InjectionRecord>& translations) const {
    return validate_translations(translations);
}

BackupClearResult SmartInjector::clear_backups() const { return clear_backup_folder(backup_dir); }

SimpleInjectResult SmartInjector::simple_inject_file(const std::string& file_path,
                                                     std::vector<InjectionRecord> translations) const {
    const RunSettings s = settings({});
    // An empty root turns off the project limit, so any path given here may be written.
    RunWriter writer(s.backup_dir, {}, s.write);
    return simple_inject(file_path, translations, writer);
}

}  // namespace vantorell::inject
