/*
 * Drives injection runs started from the main window. It checks for a scan and a project path,
 * copies the translated records into a shared snapshot, and asks for confirmation and a method. It
 * then runs the chosen injection on a worker while a progress window is shown. Results come back
 * through the window's poster to handlers that clear the writing flag, close the progress window
 * and show either a results window or an error. One writing flag, raised by start_worker and
 * lowered by the handlers, disables the start button and makes new runs and retries be refused.
 */
#include "gui/injection/injection_run.h"

#include <QPushButton>
#include <chrono>

#include "core/inject/project_paths.h"
#include "core/inject/reports/injection_reports.h"
#include "core/log/console.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/injection/injection_method_dialog.h"
#include "gui/injection/injection_progress_window.h"
#include "gui/injection/injection_results_window.h"
#include "gui/ui_poster.h"

namespace vantorell::gui {

using inject::FailedFile;
using inject::InjectionRecord;
using inject::InjectionRunResult;
using inject::TranslationValidationReport;

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

InjectionRun::InjectionRun(CodeProjectWindow& window) : QObject(&window), window_(window) {
    // The start button says when the project is being written.
    connect(this, &InjectionRun::writing_changed, this, [this](bool writing) {
        if (auto* button = window_.findChild<QPushButton*>("inject_files_btn")) {
            button->setEnabled(!writing);
            button->setToolTip(writing ? busy_notice() : QString());
        }
    });
}

const char* InjectionRun::busy_notice() {
    return "⏳ An injection is writing the project; wait until it has finished.";
}

// Returns true and warns the user when a run is writing; every caller returns at once on true.
bool InjectionRun::refuse_when_busy() {
    if (!writing_) return false;
    window_.dialogs().warning(&window_, "Vantorell", busy_notice());
    return true;
}

// Emits only on a real change, so repeated calls with the same value notify nobody.
void InjectionRun::set_writing(bool writing) {
    if (writing_ == writing) return;
    writing_ = writing;
    emit writing_changed(writing);
}

void InjectionRun::_inject_to_source_files() {
    if (refuse_when_busy()) return;
    DialogService& dialogs = window_.dialogs();
    if (window_.all_strings.empty()) {
        dialogs.warning(&window_, "Vantorell", "First, scan the project");
        return;
    }
    if (!window_.project_path || window_.project_path->empty()) {
        dialogs.warning(&window_, "Vantorell", "The direction of the project is not clear");
        return;
    }
    // A blank translation would overwrite a source text with white space: it counts as none.
    auto snapshot = std::make_shared<InjectionSnapshot>();
    snapshot->project_path = window_.project_path->string();
    std::size_t characters = 0;
    // Each record is copied into the snapshot, so a later rescan or edit of all_strings cannot
    // change what the worker reads. Characters are counted in code points: a translation 'héllo'
    // adds 5.
    for (const auto& record : window_.all_strings) {
        InjectionRecord copy = inject::injection_record(*record);
        if (!inject::has_translation(copy)) continue;
        characters += text::cp_length(*copy.translated);
        snapshot->records.push_back(std::move(copy));
    }
    const std::size_t count = snapshot->records.size();
    if (count == 0) {
        dialogs.warning(&window_, "Vantorell", "There is no translation for injection");
        return;
    }
    log::console("📊 Injection needed: " + std::to_string(characters) + " characters for " +
                 std::to_string(count) + " items");
    const QString question =
        QString("📊 Total translations: %1 items\n📊 Characters: %2\n\nStart injection?")
            .arg(count)
            .arg(q(text::format_thousands(static_cast<std::int64_t>(characters))));
    if (!dialogs.ask_yes_no(&window_, "Injection Confirmation", question)) return;
    // Any answer other than the three methods, 'cancel' included, ends here without starting
    // anything.
    const std::string method = _show_injection_method_dialog(count);
    if (method != "smart" && method != "safe" && method != "validate") return;
    // Checked again because the writing flag can change while the confirmation and method dialogs
    // are open.
    if (refuse_when_busy()) return;

    QPointer<InjectionProgressWindow> progress = _create_progress_window();
    // The worker closure captures only copies: the injector handle, the snapshot, the post
    // function and the raw self pointer.
    const auto engine = std::shared_ptr<const inject::SmartInjector>(this->injector);
    const SnapshotPtr snap = snapshot;
    const run::PostFn post = window_.poster().post_fn();
    InjectionRun* self = this;
    start_worker(progress, [=](const inject::RunControl& control) {
        InjectionRunResult result;
        if (method == "smart") {
            result = engine->smart_inject_project(snap->project_path, snap->records, control);
        } else if (method == "safe") {
            result = engine->safe_inject_project(snap->project_path, snap->records, control);
        } else {
            // Validation comes first. An invalid report is posted to _show_validation_errors, and
            // this job ends without a result. Only when the report is valid does the safe
            // injection run, on the report's valid translations.
            auto report = engine->validate_translations_for_injection(snap->records);
            if (!report.valid) {
                post([=] { self->_show_validation_errors(report, progress, snap); });
                return;
            }
            result = engine->safe_inject_project(snap->project_path,
                                                 std::move(report.valid_translations), control);
        }
        // The handlers run through the post function, so the writing flag, the progress window and
        // the dialogs are reached through the poster rather than from the worker's code directly.
        post([=] { self->_handle_injection_result(result, progress, snap); });
    });
}

std::string InjectionRun::_show_injection_method_dialog(std::size_t count) {
    // A set method_chooser replaces the modal dialog; it gets the same count and gives the same
    // string answers.
    if (method_chooser) return method_chooser(count);
    InjectionMethodDialog dialog(&window_, window_.dialogs(), count);
    dialog.exec();
    return dialog.choice();
}

InjectionProgressWindow* InjectionRun::_create_progress_window() {
    return new InjectionProgressWindow(&window_);
}

void InjectionRun::_update_progress_window(InjectionProgressWindow* progress,
                                           const QString& message, const QString& detail) {
    // The progress window deletes itself on close, so a closed window becomes a null QPointer and
    // is skipped.
    if (progress) progress->update_message(message, detail);
}

// Raises the writing flag before the worker starts and gives the run a fresh stop flag, which the
// job shares through the control and wait_for_current_file sets. When the job throws, the error is
// logged, and a posted closure lowers the flag, closes the progress window and shows the message.
// When the job returns normally, lowering the flag is left to the handler that the job posted.
void InjectionRun::start_worker(QPointer<InjectionProgressWindow> progress, Job job) {
    set_writing(true);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    inject::RunControl control;
    control.stop = stop_;
    const run::PostFn post = window_.poster().post_fn();
    InjectionRun* self = this;
    worker_ = run::WorkerThread::start([=] {
        try {
            job(control);
        } catch (const std::exception& e) {
            log::console(std::string("❌ Injection worker failed: ") + e.what());
            const std::string error = e.what();
            post([=] {
                self->set_writing(false);
                if (progress) progress->close();
                self->window_.dialogs().error(&self->window_, "Vantorell Error", q(error));
            });
        }
    });
}

// Lowers the writing flag before showing anything, so a results window opened here sees no run
// writing and its retry buttons start enabled.
void InjectionRun::_handle_injection_result(const InjectionRunResult& result,
                                            QPointer<InjectionProgressWindow> progress,
                                            SnapshotPtr snapshot) {
    set_writing(false);
    if (progress) progress->close();
    if (result.success) {
        _show_injection_results(result, std::move(snapshot));
    } else {
        window_.dialogs().error(&window_, "Injection error",
                                q(inject::reports::injection_error_text(result)));
    }
}

void InjectionRun::_show_validation_errors(const TranslationValidationReport& report,
                                           QPointer<InjectionProgressWindow> progress,
                                           SnapshotPtr snapshot) {
    set_writing(false);
    if (progress) progress->close();
    const QString text = q(inject::reports::validation_problems_text(report));
    // Declining ends the run with nothing injected; accepting starts a safe run over the report's
    // valid translations only.
    if (!window_.dialogs().ask_yes_no(&window_, "Validation problems", text)) return;
    // Checked again because another run could begin while the question is open.
    if (refuse_when_busy()) return;
    QPointer<InjectionProgressWindow> next = _create_progress_window();
    _update_progress_window(next, "Injecting valid translations...");
    start_safe_run(next, std::move(snapshot), report.valid_translations);
}

// Moves the records into a shared const vector, so every copy of the closure reads the same list
// without copying it.
void InjectionRun::start_safe_run(QPointer<InjectionProgressWindow> progress, SnapshotPtr snapshot,
                                  std::vector<InjectionRecord> records) {
    const auto engine = std::shared_ptr<const inject::SmartInjector>(this->injector);
    const run::PostFn post = window_.poster().post_fn();
    InjectionRun* self = this;
    auto shared = std::make_shared<const std::vector<InjectionRecord>>(std::move(records));
    start_worker(progress, [=](const inject::RunControl& control) {
        auto result = engine->safe_inject_project(snapshot->project_path, *shared, control);
        post([=] { self->_handle_injection_result(result, progress, snapshot); });
    });
}

InjectionResultsWindow* InjectionRun::_show_injection_results(const InjectionRunResult& result,
                                                              SnapshotPtr snapshot) {
    auto* results = new InjectionResultsWindow(window_, *this, result, std::move(snapshot));
    results_windows.emplace_back(results);
    results->show();
    return results;
}

// Rebuilds the records of one failed file from the run's snapshot, keeps only the translated ones
// and injects them with the safe method. When no such records remain, it warns and starts nothing.
void InjectionRun::_retry_failed_file(const FailedFile& failed, SnapshotPtr snapshot) {
    if (refuse_when_busy()) return;
    std::vector<InjectionRecord> records;
    for (auto& r :
         inject::records_for_file(snapshot->records, failed.file, snapshot->project_path)) {
        if (inject::has_translation(r)) records.push_back(std::move(r));
    }
    if (records.empty()) {
        window_.dialogs().warning(&window_, "warning", "No translation found for this file");
        return;
    }
    QPointer<InjectionProgressWindow> progress = _create_progress_window();
    _update_progress_window(progress, q("Retry for " + inject::reports::base_name(failed.file)));
    const auto engine = std::shared_ptr<const inject::SmartInjector>(this->injector);
    const run::PostFn post = window_.poster().post_fn();
    InjectionRun* self = this;
    const std::string path = failed.file;
    auto shared = std::make_shared<const std::vector<InjectionRecord>>(std::move(records));
    start_worker(progress, [=](const inject::RunControl& control) {
        auto result = engine->safe_inject_project(snapshot->project_path, *shared, control);
        post([=] { self->_handle_retry_result(result, progress, path); });
    });
}

// A retry is reported in a dialog that names the file, not in a new results window; an error with
// no text is shown as 'Unknown'.
void InjectionRun::_handle_retry_result(const InjectionRunResult& result,
                                        QPointer<InjectionProgressWindow> progress,
                                        const std::string& path) {
    set_writing(false);
    if (progress) progress->close();
    const QString name = q(inject::reports::base_name(path));
    if (result.success) {
        window_.dialogs().info(&window_, "Success",
                               QString("File %1 successfully injected.\n\nTotal changes: %2")
                                   .arg(name)
                                   .arg(result.summary.total_changes));
    } else {
        window_.dialogs().error(&window_, "Error",
                                QString("Failed to retry file %1.\n\nError: %2")
                                    .arg(name, q(result.error.value_or("Unknown"))));
    }
}

void InjectionRun::_retry_all_failed(const std::vector<FailedFile>& failed, SnapshotPtr snapshot) {
    if (refuse_when_busy()) return;
    const QString question =
        QString("Do you want for everyone? %1 Failed file, try again?").arg(failed.size());
    if (!window_.dialogs().ask_yes_no(&window_, "try again", question)) return;
    QPointer<InjectionProgressWindow> progress = _create_progress_window();
    _update_progress_window(progress, QString("Retry for %1 File").arg(failed.size()));
    // Each record once, even when two failed entries name its file: a duplicate would be
    // placed on the next occurrence of the same text.
    std::vector<InjectionRecord> records;
    // The outer loop goes over records and the inner loop over failed entries. A record is added
    // at its first matching entry, and the break stops any further match. With two failed entries
    // that both name a.py, each a.py record is added once.
    for (const auto& record : snapshot->records) {
        if (!inject::has_translation(record)) continue;
        for (const auto& f : failed) {
            if (!inject::records_for_file({record}, f.file, snapshot->project_path).empty()) {
                records.push_back(record);
                break;
            }
        }
    }
    start_safe_run(progress, std::move(snapshot), std::move(records));
}

// Returns at once when no worker is alive. Otherwise it sets the stop flag and waits in one-second
// steps until the worker ends, so the call blocks for as long as the current file takes.
void InjectionRun::wait_for_current_file() {
    if (!worker_ || !worker_->is_alive()) return;
    if (stop_) stop_->store(true);
    // The run stops between files; a write in progress is always completed.
    while (!worker_->wait_for(std::chrono::seconds(1))) {
    }
}

}  // namespace vantorell::gui
