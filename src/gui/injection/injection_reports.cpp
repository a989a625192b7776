// The results window's report saving, copies and management actions.
#include "core/inject/reports/injection_reports.h"

#include <filesystem>

#include "core/io/atomic_file.h"
#include "core/log/console.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/injection/injection_results_window.h"

namespace vantorell::gui {

namespace fs = std::filesystem;
namespace reports = inject::reports;

namespace {
// Converts UTF-8 standard strings for the Qt dialog calls.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
const char* const kTextFilter = "Text Files (*.txt);;All Files (*.*)";

// Turns a failed atomic write into an exception that carries its error text, so single and bulk
// saves both report failures through one catch.
void write_or_throw(const fs::path& path, const std::string& text) {
    const io::WriteResult written = io::write_file_atomic(path, text);
    if (!written) throw std::runtime_error(written.error);
}
}  // namespace

// Asks for a target through the dialog service and writes the text there, returning true only when
// the file was written. A cancelled or empty choice returns false with no message. A name without
// an extension gets .txt, so 'report' becomes 'report.txt' while 'report.log' stays as chosen.
bool InjectionResultsWindow::save_text(const QString& title, const QString& proposed,
                                       const std::string& text) {
    const auto chosen = dialogs_.get_save_file_name(this, title, proposed, kTextFilter);
    if (!chosen || chosen->isEmpty()) return false;
    QString file = *chosen;
    if (fs::path(file.toStdString()).extension().empty()) file += ".txt";
    try {
        write_or_throw(fs::path(file.toStdString()), text);
    } catch (const std::exception& e) {
        dialogs_.error(this, "Error saving", q(std::string("Error saving report: ") + e.what()));
        return false;
    }
    dialogs_.info(this, "Save successful", QString("report in%1'Saved.").arg(file));
    return true;
}

void InjectionResultsWindow::_save_detailed_report(const std::string& text) {
    // The timestamp only shapes the proposed file name; the text written is the report the caller
    // already built.
    const auto stamp = text::format_local(reports::Clock::now(), text::kStampFileName);
    save_text("Save the injection report", q("injection_report_" + stamp + ".txt"), text);
}

void InjectionResultsWindow::_save_failed_report() {
    // One clock reading serves both the file name and the report, so the two show the same moment.
    const auto now = reports::Clock::now();
    const auto stamp = text::format_local(now, text::kStampFileName);
    save_text("Save failure reports", q("failed_injection_" + stamp + ".txt"),
              reports::failed_files_tab_report(result_.failed_files, now));
}

void InjectionResultsWindow::_save_successful_report() {
    const auto now = reports::Clock::now();
    const auto stamp = text::format_local(now, text::kStampFileName);
    save_text("Save success reports", q("successful_injection_" + stamp + ".txt"),
              reports::successful_files_tab_report(result_.successful_files, result_, now));
}

// Writes the four reports into one chosen folder. All texts are built before any write. The i-th
// name from all_report_names receives the i-th text, so the order of the names and of this array
// must match. The first failing write stops the loop, and files already written stay on disk.
void InjectionResultsWindow::_save_all_reports() {
    const auto folder =
        dialogs_.get_existing_directory(this, "Select the folder to save the reports", QString());
    if (!folder || folder->isEmpty()) return;
    const auto now = reports::Clock::now();
    const auto names = reports::all_report_names(text::format_local(now, text::kStampFileName));
    const std::string texts[] = {
        reports::summary_report(result_, now),
        reports::failed_files_report(result_.failed_files, now),
        reports::successful_files_report(result_.successful_files, result_, now),
        reports::stats_report(result_, now),
    };
    try {
        const fs::path dir = folder->toStdString();
        for (std::size_t i = 0; i < names.size(); ++i) write_or_throw(dir / names[i], texts[i]);
    } catch (const std::exception& e) {
        dialogs_.error(this, "Error saving",
                       q(std::string("Error in saving reports: ") + e.what()));
        return;
    }
    dialogs_.info(this, "Save successful",
                  QString("All reports in folder '%1' Saved.").arg(*folder));
}

void InjectionResultsWindow::_clear_backups() {
    // A run makes its backups as it goes: they must not vanish under it.
    if (run_.writing()) {
        dialogs_.warning(this, "Vantorell", InjectionRun::busy_notice());
        return;
    }
    if (!dialogs_.ask_yes_no(this, "Delete Backups",
                             "Are you sure you want to delete all backup files?\n\n"
                             "This action is irreversible!")) {
        return;
    }
    // The injector reports success or failure in the returned result instead of throwing; an
    // absent message or error gives an empty dialog text.
    const inject::BackupClearResult cleared = run_.injector->clear_backups();
    if (cleared.success) {
        dialogs_.info(this, "Success", q(cleared.message.value_or("")));
    } else {
        dialogs_.error(this, "Error", q(cleared.error.value_or("")));
    }
}

void InjectionResultsWindow::_show_injection_stats() {
    dialogs_.info(this, "Injection statistics",
                  q(reports::injector_stats_text(run_.injector->get_injection_stats())));
}

// Validates against the main window's current scan, not the run's snapshot, so translations edited
// since the run are included. Only records that have a translation are checked.
void InjectionResultsWindow::_validate_all_translations() {
    if (!window_.scan_results) {
        dialogs_.warning(this, "warning", "First, scan a project");
        return;
    }
    std::vector<inject::InjectionRecord> records;
    for (const auto& record : window_.scan_results->strings) {
        auto copy = inject::injection_record(*record);
        if (inject::has_translation(copy)) records.push_back(std::move(copy));
    }
    if (records.empty()) {
        dialogs_.warning(this, "warning", "There are no translations to validate");
        return;
    }
    // Both outcomes show the same report text; only the kind of dialog differs.
    const auto report = run_.injector->validate_translations_for_injection(records);
    if (report.valid) {
        dialogs_.info(this, "Validation successful", q(reports::validate_all_text(report)));
    } else {
        dialogs_.warning(this, "Validation problems", q(reports::validate_all_text(report)));
    }
}

// Each copy action puts its text on the clipboard and then confirms with an info dialog.
void InjectionResultsWindow::_copy_to_clipboard(const QString& text) {
    dialogs_.set_clipboard(text);
    dialogs_.info(this, "Copied", "Text copied to clipboard");
}

void InjectionResultsWindow::_copy_error_reason(const std::string& reason) {
    dialogs_.set_clipboard(q(reason));
    dialogs_.info(this, "copied", "The cause of the error was copied to the clipboard");
}

// The full error report for one file is stamped with the current time, not with the time of the
// run.
void InjectionResultsWindow::_copy_complete_error_report(const inject::FailedFile& failed) {
    dialogs_.set_clipboard(q(reports::file_error_report(failed, reports::Clock::now())));
    dialogs_.info(this, "copied", "The full error report was copied to the clipboard");
}

void InjectionResultsWindow::_copy_all_error_reasons() {
    dialogs_.set_clipboard(q(reports::error_reasons_text(result_.failed_files)));
    dialogs_.info(this, "copied", "All the cause of the errors were copied to the clipboard");
}

void InjectionResultsWindow::_copy_error_summary(const inject::FailedFile& failed) {
    _copy_to_clipboard(q(reports::error_summary_text(failed, reports::Clock::now())));
    dialogs_.info(this, "Copied", "Error summary copied to clipboard");
}

void InjectionResultsWindow::_copy_successful_list() {
    dialogs_.set_clipboard(q(reports::successful_list_text(result_.successful_files)));
    dialogs_.info(this, "Copied", "Successful files list copied to clipboard");
}

// Existence is checked with an error code, so a path that cannot be checked counts as missing
// instead of throwing. The file manager opens the containing folder, not the file itself. A
// non-empty result from open_path is an error text, which is logged and shown.
void InjectionResultsWindow::_open_file_explorer(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::path(path), ec)) {
        dialogs_.warning(this, "warning", q("File not found:\n" + path));
        return;
    }
    const QString folder = q(fs::path(path).parent_path().string());
    if (const auto error = dialogs_.open_path(folder)) {
        log::console("❌ Error opening explorer: " + error->toStdString());
        dialogs_.error(this, "Error", "Error opening explorer: " + *error);
    }
}

}  // namespace vantorell::gui
