#pragma once
// The main window: the hub that owns the project state, the notebook of tabs and the status
// bar. Each tab's behaviour lives in its own class.

#include <QMap>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "core/run/run_flags.h"
#include "core/run/worker_thread.h"
#include "gui/status_bar.h"

class QLabel;
class QTabWidget;
class QPushButton;

namespace vantorell::gui {

class DialogService;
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

    // The handler of the window manager's close request; without one, the window destroys itself.
    void set_close_handler(std::function<void()> handler) { close_handler_ = std::move(handler); }

    DialogService& dialogs() { return dialogs_; }
    UiPoster& poster() { return *poster_; }

    // Shared state.
    std::optional<std::filesystem::path> project_path;
    run::RunFlagsPtr flags = std::make_shared<run::RunFlags>();
    std::shared_ptr<run::WorkerThread> translate_thread;
    QMap<QString, QLabel*> stats_labels;

    // Widgets that other parts of the program reach.
    QTabWidget* notebook = nullptr;
    StatusBar* status_bar = nullptr;
    ScanTab* scan_tab = nullptr;
    QPushButton* guide_btn = nullptr;
    QPushButton* toolkit_btn = nullptr;

    // Construction steps, in order.
    void _setup_window();
    void _create_widgets();
    void _center_window();
    void _ensure_theme_applied();
    void _setup_theme();
    void _show_language_helper();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* _create_header(QWidget* parent);
    void _create_tabs();
    void reset_run_state();
    void notify_not_available(const QString& what);

    DialogService& dialogs_;
    std::shared_ptr<UiPoster> poster_;
    std::function<void()> close_handler_;
    bool destroyed_ = false;
};

}  // namespace vantorell::gui
