#pragma once
// "Injection results": the figures of one run, a card per failed and per handled file, the full
// report and the management actions. The window keeps its result and the run's copies of the
// project folder and records for its whole life; it never changes them.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "core/inject/injection_result.h"
#include "gui/injection/injection_run.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vantorell::gui {

class CodeProjectWindow;
class DialogService;

class InjectionResultsWindow : public QWidget {
    Q_OBJECT
public:
    InjectionResultsWindow(CodeProjectWindow& window, InjectionRun& run,
                           inject::InjectionRunResult result, SnapshotPtr snapshot);

    const inject::InjectionRunResult& result() const { return result_; }

    QTabWidget* notebook = nullptr;
    QPushButton* close_btn = nullptr;
    QPlainTextEdit* details_text = nullptr;

    // Tabs.
    void _create_stats_tab(QWidget* tab);
    void _create_failed_files_tab(QWidget* tab);
    void _create_successful_files_tab(QWidget* tab);
    void _create_details_tab(QWidget* tab);
    void _create_manage_tab(QWidget* tab);
    void _show_detailed_error_dialog(const inject::FailedFile& failed);

    // Reports and management actions.
    void _save_detailed_report(const std::string& text);
    void _save_failed_report();
    void _save_successful_report();
    void _save_all_reports();
    void _clear_backups();
    void _show_injection_stats();
    void _validate_all_translations();

    // Copies and the file manager.
    void _copy_to_clipboard(const QString& text);
    void _copy_error_reason(const std::string& reason);
    void _copy_complete_error_report(const inject::FailedFile& failed);
    void _copy_all_error_reasons();
    void _copy_error_summary(const inject::FailedFile& failed);
    void _copy_successful_list();
    void _open_file_explorer(const std::string& path);

    // Retries; refused while a run writes the project.
    void _retry_failed_file(const inject::FailedFile& failed);
    void _retry_all_failed();

private:
    // A retry button follows the write guard.
    void add_retry_button(QPushButton* button);
    void update_retry_buttons(bool writing);
    bool save_text(const QString& title, const QString& proposed, const std::string& text);

    CodeProjectWindow& window_;
    InjectionRun& run_;
    DialogService& dialogs_;
    const inject::InjectionRunResult result_;
    const SnapshotPtr snapshot_;
    std::vector<QPushButton*> retry_buttons_;
};

}  // namespace vantorell::gui
