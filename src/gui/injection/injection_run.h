#pragma once
// "Inject into Files": the start checks, the method choice, a worker per run behind a progress
// window, the result boxes, and the retries of failed files. One write guard covers every run
// and retry: while one writes the project, nothing else of ours may.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/inject/smart_injector.h"
#include "core/run/worker_thread.h"

namespace vantorell::gui {

class CodeProjectWindow;
class InjectionProgressWindow;
class InjectionResultsWindow;

// What a run works on, copied when it starts; its results windows keep it for their retries.
struct InjectionSnapshot {
    std::string project_path;
    std::vector<inject::InjectionRecord> records;
};
using SnapshotPtr = std::shared_ptr<const InjectionSnapshot>;

class InjectionRun : public QObject {
    Q_OBJECT
public:
    explicit InjectionRun(CodeProjectWindow& window);

    // The window's direct-text injector.
    std::shared_ptr<inject::SmartInjector> injector = std::make_shared<inject::SmartInjector>();
    // Asks for the method; tests put a scripted answer here. Answers "smart", "safe",
    // "validate" or "cancel".
    std::function<std::string(std::size_t count)> method_chooser;

    void _inject_to_source_files();
    std::string _show_injection_method_dialog(std::size_t count);
    InjectionProgressWindow* _create_progress_window();
    void _update_progress_window(InjectionProgressWindow* progress, const QString& message,
                                 const QString& detail = {});
    void _handle_injection_result(const inject::InjectionRunResult& result,
                                  QPointer<InjectionProgressWindow> progress, SnapshotPtr snapshot);
    void _show_validation_errors(const inject::TranslationValidationReport& report,
                                 QPointer<InjectionProgressWindow> progress, SnapshotPtr snapshot);
    InjectionResultsWindow* _show_injection_results(const inject::InjectionRunResult& result,
                                                    SnapshotPtr snapshot);

    // Retries with the safe method, on the records of the run the results came from.
    void _retry_failed_file(const inject::FailedFile& failed, SnapshotPtr snapshot);
    void _handle_retry_result(const inject::InjectionRunResult& result,
                              QPointer<InjectionProgressWindow> progress, const std::string& path);
    void _retry_all_failed(const std::vector<inject::FailedFile>& failed, SnapshotPtr snapshot);

    // True while a run or retry may write the project.
    bool writing() const { return writing_; }
    // Closing the window: lets the run finish the file in hand, then returns.
    void wait_for_current_file();

    // The results windows opened so far (closed ones read as null).
    std::vector<QPointer<InjectionResultsWindow>> results_windows;

    static const char* busy_notice();

signals:
    void writing_changed(bool writing);

private:
    using Job = std::function<void(const inject::RunControl&)>;
    bool refuse_when_busy();
    void set_writing(bool writing);
    // Starts the worker; `job` runs on it and posts its own outcome.
    void start_worker(QPointer<InjectionProgressWindow> progress, Job job);
    // Posts the outcome of a safe run on `records` to the run's result handling.
    void start_safe_run(QPointer<InjectionProgressWindow> progress, SnapshotPtr snapshot,
                        std::vector<inject::InjectionRecord> records);

    CodeProjectWindow& window_;
    bool writing_ = false;
    std::shared_ptr<run::WorkerThread> worker_;
    std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace vantorell::gui
