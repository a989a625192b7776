#pragma once
// The scan buttons' runs: the start checks and confirmation, a worker thread per run that
// drives a scanner and posts its progress and result to the window, Stop, and the notices at
// the end of a run.

#include <QObject>
#include <optional>
#include <string>
#include <vector>

namespace vantorell::gui {

class CodeProjectWindow;

class ScanRuns : public QObject {
    Q_OBJECT
public:
    explicit ScanRuns(CodeProjectWindow& window);

    void _start_scan();
    void _start_gui_scan();
    void run_fallback_scan();
    void _stop_scan();

    // The languages ticked in the language panel; none scans every language.
    std::optional<std::vector<std::string>> get_selected_languages() const;

    void _enable_scan_buttons();
    void _scan_stopped_by_user();
    void _scan_failed(const std::string& error);

private:
    // Start steps shared by the runs; false when the run may not start.
    bool prepare_run(bool gui, const char* missing_message, std::string& path);
    bool confirm_run(const std::string& path, const char* scan_type, const QString& title,
                     const QString& question);
    void set_running_buttons();
    void notify_not_available(const QString& what);

    CodeProjectWindow& window_;
};

}  // namespace vantorell::gui
