/*
 * Drives the full scan from the scan tab. prepare_run checks the path and sets the shared flags,
 * and confirm_run shows an estimate and asks the user. A detached worker then runs the scanner and
 * posts progress, the result or the failure to the window's thread. The flags object is shared by
 * the window and the worker and carries Stop across threads: _stop_scan sets it, and the scanner's
 * callback reads it and returns false. The GUI-only and fallback scans only show a notice.
 */
#include "gui/scan_runs.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <chrono>
#include <filesystem>

#include "core/io/shipped_files.h"
#include "core/log/console.h"
#include "core/scan/multi_language_scanner.h"
#include "core/scan/scan_estimate.h"
#include "core/shell/status_text.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"
#include "core/workspace/scan_intake.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/tabs/scan_tab.h"
#include "gui/ui_poster.h"

namespace vantorell::gui {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Progress events come once or more per file; the status bar needs no more than a few dozen
// updates a second, and a flood of them would keep the window busy long after the scan.
class ProgressThrottle {
public:
    bool should_post(const std::string& event, const Json& data) {
        // Other events are always posted, so the start, end and error events are never dropped.
        if (event != "scan_file" && event != "strings_found") return true;
        const auto now = std::chrono::steady_clock::now();
        // The last file event always passes so that the final count shows: with total_files 120,
        // file_index 120 is posted even 5 ms after the previous post. A missing total_files reads
        // -1 and so never matches.
        const bool last_file = event == "scan_file" && data.value("file_index", 0) == data.value("total_files", -1);
        // A dropped event leaves last_ unchanged, so the first event more than 40 ms after the
        // last post goes through.
        if (!last_file && now - last_ < std::chrono::milliseconds(40)) return false;
        last_ = now;
        return true;
    }

private:
    // Starts at the clock's epoch, so the first throttled event always passes.
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

ScanRuns::ScanRuns(CodeProjectWindow& window) : QObject(&window), window_(window) {}

std::optional<std::vector<std::string>> ScanRuns::get_selected_languages() const {
    // Without a language panel nothing is ticked: every language of the table is scanned.
    return std::nullopt;
}

bool ScanRuns::prepare_run(bool gui, const char* missing_message, std::string& path) {
    window_.reset_status_bar();
    // Only a GUI run clears the translation stop; the full scan passes false and leaves it as it
    // is.
    if (gui) window_.flags->stop_translation = false;
    window_.scan_start_time = std::chrono::steady_clock::now();
    window_.flags->scan_stop_requested = false;
    // Set before the checks, so each early return below must clear it again.
    window_.flags->is_scanning = true;

    path = text::py_strip(window_.scan_tab->project_entry->text().toStdString());
    if (path.empty()) {
        window_.status_bar->set_message("❌ Please select the project path", shell::kColorError);
        window_.flags->is_scanning = false;
        return false;
    }
    std::error_code ec;
    // An error from exists, such as a denied permission, is treated as a missing path.
    if (!fs::exists(fs::path(path), ec)) {
        window_.status_bar->set_message(missing_message, shell::kColorError);
        window_.flags->is_scanning = false;
        return false;
    }
    return true;
}

bool ScanRuns::confirm_run(const std::string& path, const char* scan_type, const QString& title,
                           const QString& question) {
    window_.status_bar->set_message("🔍 Estimating project size...", shell::kColorInfo);
    // The estimate runs on this thread and blocks the event loop, so the message is painted now.
    window_.status_bar->repaint();
    const auto estimate = scan::estimate_strings_in_project(path, scan_type);
    const QString text = QString("📊 Estimated strings: %1\n\n%2").arg(estimate).arg(question);
    if (!window_.dialogs().ask_yes_no(&window_, title, text)) {
        window_.flags->is_scanning = false;
        // Declining also resets the status bar to idle through _enable_scan_buttons.
        _enable_scan_buttons();
        return false;
    }
    return true;
}

void ScanRuns::set_running_buttons() {
    ScanTab* tab = window_.scan_tab;
    for (QPushButton* b : {tab->scan_btn, tab->scan_gui_btn, tab->fallback_scan_btn}) b->setEnabled(false);
    tab->stop_btn->setEnabled(true);
}

void ScanRuns::_start_scan() {
    std::string path;
    if (!prepare_run(false, "❌ There is no project path", path)) return;
    if (!confirm_run(path, "full", "Start Scan", "Start full scan?")) return;
    set_running_buttons();

    const auto languages = get_selected_languages();
    const fs::path table = io::shipped_file_path(
        QCoreApplication::applicationDirPath().toStdString(), "core/language_patterns.json");
    // The worker gets copies of the flags pointer, the post function and the path, so it never
    // reads the tab's widgets off the window's thread.
    const auto flags = window_.flags;
    const run::PostFn post = window_.poster().post_fn();
    CodeProjectWindow* window = &window_;
    const std::string project_name = fs::path(path).filename().string();
    // The window outlives no post: posted calls run only while it exists.
    run::WorkerThread::start([=] {
        post([=] {
            window->_handle_scan_callback("start_scan",
                                          {{"project_name", project_name}, {"scan_type", "full"}});
        });
        // Captures by reference, which is sound only because finish runs inside this lambda.
        const auto finish = [&] {
            flags->is_scanning = false;
            flags->scan_stop_requested = false;
            post([=] { window->scan_runs->_enable_scan_buttons(); });
        };
        // A Stop pressed between the confirmation and the worker starting ends the run here,
        // before the scanner is built.
        if (flags->scan_stop_requested) {
            post([=] { window->scan_runs->_scan_stopped_by_user(); });
            finish();
            return;
        }
        try {
            scan::MultiLanguageScanner scanner(table);
            ProgressThrottle throttle;
            auto result = scanner.scan_project(
                path, languages, true, std::nullopt, [&](const std::string& event, const Json& data) {
                    // Returning false tells the scanner to stop. is_scanning is checked too
                    // because _stop_scan clears it.
                    if (!flags->is_scanning || flags->scan_stop_requested) return false;
                    if (throttle.should_post(event, data)) {
                        post([=] { window->_handle_scan_callback(event, data); });
                    }
                    return true;
                });
            // A stop request takes precedence over any error or result the scanner returned after
            // it.
            if (flags->scan_stop_requested) {
                post([=] { window->scan_runs->_scan_stopped_by_user(); });
            } else if (result.error) {
                const std::string error = *result.error;
                post([=] { window->scan_runs->_scan_failed(error); });
            } else {
                // Rows and records are built here, off the window's thread; only the merge
                // into the workspace happens there.
                auto records = std::make_shared<std::vector<i18n::StringRecord>>(
                    workspace::records_from_rows(workspace::rows_from_pattern_items(result.strings)));
                post([=] { window->_handle_scan_result(std::move(*records), "full"); });
            }
        } catch (const std::exception& e) {
            log::console(std::string("❌ error in scanning: ") + e.what());
            const std::string error = e.what();
            post([=] { window->scan_runs->_scan_failed(error); });
        }
        // Posted after the outcome handler, so the buttons come back only after that handler has
        // run.
        finish();
    });
}

void ScanRuns::notify_not_available(const QString& what) {
    window_.dialogs().info(&window_, "Vantorell", what + " is not available in this version yet.");
}

void ScanRuns::_start_gui_scan() { notify_not_available("The GUI-only scan"); }

void ScanRuns::run_fallback_scan() { notify_not_available("The fallback scan"); }

void ScanRuns::_stop_scan() {
    log::console("⛔ Stop by the user");
    // Only sets flags; the worker sees them at its next progress callback. Setting
    // stop_translation means one Stop also halts a translation.
    window_.flags->scan_stop_requested = true;
    window_.flags->is_scanning = false;
    window_.flags->stop_translation = true;
}

void ScanRuns::_enable_scan_buttons() {
    try {
        log::console("🔧 Enable scan buttons");
        window_.flags->is_scanning = false;
        window_.flags->scan_stop_requested = false;
        ScanTab* tab = window_.scan_tab;
        for (QPushButton* b : {tab->scan_btn, tab->scan_gui_btn, tab->fallback_scan_btn}) b->setEnabled(true);
        tab->stop_btn->setEnabled(false);
        window_.status_bar->set_message(shell::kStatusIdle, shell::kColorSuccess);
        window_.status_bar->repaint();
        log::console("✅ All buttons are activated");
    } catch (const std::exception& e) {
        log::console(std::string("❌ ") + e.what());
    }
}

void ScanRuns::_scan_stopped_by_user() {
    log::console("⏹️ The scan was stopped by the user");
    window_.flags->is_scanning = false;
    window_.flags->scan_stop_requested = false;
    window_.status_bar->set_message("⏹️ The scan was stopped by the user", shell::kColorWarning);
    window_.dialogs().info(&window_, "The scan stopped", "Scan stopped.");
    _enable_scan_buttons();
}

void ScanRuns::_scan_failed(const std::string& error) {
    log::console("❌ The scan encountered an error: " + error);
    window_.flags->is_scanning = false;
    window_.flags->scan_stop_requested = false;
    // Runs before the error status is set, so the error message replaces the idle message that
    // _enable_scan_buttons writes.
    _enable_scan_buttons();
    window_.status_bar->set_message(
        QString::fromStdString("❌ error in scanning: " + text::cp_left(error, 50) + "..."),
        shell::kColorError);
    window_.dialogs().error(&window_, "Error in scanning", QString::fromStdString(error));
}

}  // namespace vantorell::gui
