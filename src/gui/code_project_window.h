#pragma once
// The main window: the hub that owns the project state, the notebook of tabs and the status
// bar. Each tab's behaviour lives in its own class.

#include <QMap>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n/string_record.h"
#include "core/run/run_flags.h"
#include "core/workspace/scan_intake.h"
#include "core/workspace/translate_all_run.h"
#include "core/run/worker_thread.h"
#include "gui/status_bar.h"

class QLabel;
class QTabWidget;
class QPushButton;

namespace vantorell::gui {

class DialogService;
class ExportTab;
class InjectionRun;
class ResultsTab;
class StringsTabRunView;
class ScanRuns;
class ScanTab;
class UiPoster;

class CodeProjectWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the whole window and shows it.
    CodeProjectWindow(DialogService& dialogs, QWidget* parent = nullptr);
    ~CodeProjectWindow() override;

    // Safe close: stops a running scan and translation (waiting at most one second for the
    // translation thread), then destroys the window.
    void destroy();
    // Opens a new Guide window.
    void show_help();
    void update_status(const StatusUpdate& update) { status_bar->update_status(update); }
    void reset_status_bar() { status_bar->reset_status_bar(); }

    // True once the delayed second construction pass has run (it resets the scan state).
    bool settled() const { return settled_; }

    // The handler of the window manager's close request; without one, the window destroys itself.
    void set_close_handler(std::function<void()> handler) { close_handler_ = std::move(handler); }

    DialogService& dialogs() { return dialogs_; }
    UiPoster& poster() { return *poster_; }

    // Scan results arriving on the window's thread (posted by the scan runs).
    void _handle_scan_callback(const std::string& event_type, const nlohmann::ordered_json& data);
    void _handle_scan_result(std::vector<i18n::StringRecord> records, const std::string& kind);
    void _update_stats_in_results_tab(std::int64_t files, std::int64_t strings,
                                      std::int64_t languages, const std::string& scan_time);
    void _display_strings_in_treeview(const i18n::StringRecordList& strings, bool is_gui = false);
    void _update_translation_stats();

    // "Translate all" and the strings tab's "Stop".
    void _translate_all_strings_auto();
    void _stop_translation_process();
    // The language code of the target-language box ("fa" when the label has none).
    std::string target_lang_code() const;
    // One text through the online translator, waiting for it; empty when it failed.
    std::string _translate_text(const std::string& text, const std::string& lang_code);
    // A record's file as a path: relative paths are taken inside the project folder.
    std::filesystem::path resolve_project_file(const std::string& file) const;

    // Shared state.
    std::optional<std::filesystem::path> project_path;
    i18n::StringRecordList all_strings;
    i18n::StringRecordList found_strings;
    i18n::StringRecordList filtered_strings;
    std::optional<workspace::ScanResults> scan_results;
    std::string current_scan_type;  // "gui", "fallback", "full"; empty before the first result
    std::optional<std::chrono::steady_clock::time_point> scan_start_time;
    run::RunFlagsPtr flags = std::make_shared<run::RunFlags>();
    // A translation worker that closing the window waits for (the translate-all run's online
    // pass sets it; tests may set a stand-in).
    std::shared_ptr<run::WorkerThread> translate_thread;
    std::unique_ptr<StringsTabRunView> run_view;
    std::unique_ptr<workspace::TranslateAllRun> translate_run;
    QMap<QString, QLabel*> stats_labels;

    // Widgets that other parts of the program reach.
    QTabWidget* notebook = nullptr;
    StatusBar* status_bar = nullptr;
    ScanTab* scan_tab = nullptr;
    ResultsTab* results_tab = nullptr;
    ScanRuns* scan_runs = nullptr;
    InjectionRun* injection_run = nullptr;
    ExportTab* export_tab = nullptr;
    QPushButton* guide_btn = nullptr;
    QPushButton* toolkit_btn = nullptr;

    // Construction steps, in order.
    void _setup_window();
    void _create_widgets();
    void _center_window();
    void _ensure_theme_applied();
    void _setup_theme();
    void _show_language_helper();
    // For actions whose workflow is not part of this build yet.
    void notify_not_available(const QString& what);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* _create_header(QWidget* parent);
    void _create_tabs();
    void reset_run_state();
    std::optional<double> seconds_since_scan_start() const;

    DialogService& dialogs_;
    std::shared_ptr<UiPoster> poster_;
    std::function<void()> close_handler_;
    bool destroyed_ = false;
    bool settled_ = false;
};

}  // namespace vantorell::gui
