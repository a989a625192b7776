/*
 * Builds the main project window from a header, a tab notebook and a status bar. The scan buttons
 * are wired to ScanRuns, and the strings tab's Translate all and Stop buttons to a TranslateAllRun
 * that posts back to this window through the poster. Construction centres and shows the window,
 * and a timer repeats the run reset and theme setup shortly after. Closing goes through destroy,
 * which stops the translation worker, waits for the injection's current file and flushes the
 * translation cache before the window is deleted.
 */
#include "gui/code_project_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <chrono>

#include "config/ui_config.h"
#include "core/log/console.h"
#include "core/shell/window_geometry.h"
#include "gui/dialog_service.h"
#include "gui/dialogs/guide_window.h"
#include "core/translate/online_translator.h"
#include "core/workspace/language_labels.h"
#include "gui/scan_runs.h"
#include "gui/injection/injection_run.h"
#include "gui/tabs/export_tab.h"
#include "gui/tabs/strings_tab.h"
#include "gui/translate_all_view.h"
#include "gui/tabs/pending_tab.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/scan_tab.h"
#include "gui/theme/fonts.h"
#include "gui/theme/theme_manager.h"
#include "gui/theme/widget_style.h"
#include "gui/ui_poster.h"

namespace vantorell::gui {

// The poster is created in the initialiser list, ahead of the body, because _create_tabs hands its
// post function to the run's ports.
CodeProjectWindow::CodeProjectWindow(DialogService& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), poster_(UiPoster::create(this)) {
    setObjectName("main_window");
    _setup_window();
    _create_widgets();
    // Centring comes after _setup_window sets the size and the layout is built, since it reads
    // width() and height().
    _center_window();
    ThemeManager::instance().apply_to_window(this);
    reset_run_state();
    stats_labels.clear();
    show();
    raise();
    activateWindow();
    // 100 ms after construction, _ensure_theme_applied repeats the reset, theme setup and show.
    QTimer::singleShot(100, this, &CodeProjectWindow::_ensure_theme_applied);
    log::console("✅ The CodeProjectWindow window was created with success");
}

CodeProjectWindow::~CodeProjectWindow() {
    // The poster is detached before the run is released, because the run's queued calls capture
    // the run itself.
    poster_->detach();
    translate_run.reset();
}

void CodeProjectWindow::_setup_window() {
    const auto& config = config::ui_config();
    setWindowTitle(QString::fromStdString(config.WINDOW_TITLE));
    resize(config.WINDOW_SIZE.width, config.WINDOW_SIZE.height);
    setMinimumSize(config.WINDOW_MIN_SIZE.width, config.WINDOW_MIN_SIZE.height);
}

void CodeProjectWindow::_create_widgets() {
    // Rows: header in 0, a 10-pixel spacer in 1, the notebook in 2 (the only row that stretches)
    // and the status bar in 3.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(0);
    grid->addWidget(_create_header(this), 0, 0);

    notebook = new QTabWidget(this);
    notebook->setObjectName("notebook");
    notebook->setTabPosition(QTabWidget::North);
    notebook->setFont(ui_font(10));
    grid->addItem(new QSpacerItem(0, 10), 1, 0);
    grid->addWidget(notebook, 2, 0);
    grid->setRowStretch(2, 1);
    _create_tabs();

    status_bar = new StatusBar(this);
    grid->addWidget(status_bar, 3, 0);
}

QWidget* CodeProjectWindow::_create_header(QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName("header");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 10);
    row->setSpacing(2);

    auto* title = new QLabel("Deza Rariziv Azuravu", header);
    title->setObjectName("header_title");
    title->setFont(ui_font(16));
    set_label_color(title, "#ffffff");
    row->addWidget(title, 1);

    toolkit_btn = new QPushButton("🌐 Install i18n Toolkit", header);
    toolkit_btn->setObjectName("toolkit_btn");
    set_button_role(toolkit_btn, ButtonRole::Success);
    set_char_width(toolkit_btn, 20);
    connect(toolkit_btn, &QPushButton::clicked, this, &CodeProjectWindow::_show_language_helper);
    row->addWidget(toolkit_btn);

    guide_btn = new QPushButton("Guide", header);
    guide_btn->setObjectName("guide_btn");
    set_button_role(guide_btn, ButtonRole::Info);
    connect(guide_btn, &QPushButton::clicked, this, &CodeProjectWindow::show_help);
    row->addWidget(guide_btn);
    return header;
}

void CodeProjectWindow::_create_tabs() {
    scan_tab = new ScanTab(*this);
    notebook->addTab(scan_tab, "📁 Project scan");
    results_tab = new ResultsTab(*this);
    notebook->addTab(results_tab, "📊 Results");
    export_tab = new ExportTab(*this);
    notebook->addTab(export_tab, "💾 Inject");
    notebook->addTab(new PendingTab(notebook), "💾 Backup Management");
    notebook->addTab(new PendingTab(notebook), "⚙️ Advanced settings");
    notebook->addTab(new PendingTab(notebook), "👥 Team");

    scan_runs = new ScanRuns(*this);
    injection_run = new InjectionRun(*this);
    connect(scan_tab->scan_btn, &QPushButton::clicked, scan_runs, &ScanRuns::_start_scan);
    connect(scan_tab->scan_gui_btn, &QPushButton::clicked, scan_runs, &ScanRuns::_start_gui_scan);
    connect(scan_tab->fallback_scan_btn, &QPushButton::clicked, scan_runs,
            &ScanRuns::run_fallback_scan);
    connect(scan_tab->stop_btn, &QPushButton::clicked, scan_runs, &ScanRuns::_stop_scan);

    run_view = std::make_unique<StringsTabRunView>(*this);
    // Only post and translate_batch are set; spawn, the cache, the pacing, the 5-second item limit
    // and the 10 calls in flight keep the TranslateAllPorts defaults.
    workspace::TranslateAllPorts ports;
    ports.post = poster_->post_fn();
    ports.translate_batch = [](const auto& requests, std::size_t max_in_flight, const auto* cancel,
                               const auto& on_done) {
        translate::default_online_translator().translate_concurrently(requests, max_in_flight,
                                                                      cancel, on_done);
    };
    // run_view is created first because the run keeps a reference to it for its whole life.
    translate_run = std::make_unique<workspace::TranslateAllRun>(std::move(ports), *run_view, flags);
    StringsTab* strings = results_tab->strings_tab;
    connect(strings->translate_all_btn, &QPushButton::clicked, this,
            &CodeProjectWindow::_translate_all_strings_auto);
    connect(strings->stop_translate_btn, &QPushButton::clicked, this,
            &CodeProjectWindow::_stop_translation_process);
}

std::string CodeProjectWindow::target_lang_code() const {
    return workspace::language_code_of(
        results_tab->strings_tab->target_lang->currentText().toStdString(), "fa");
}

// Blocks the window's thread under a wait cursor. A thrown error is logged and gives an empty
// string, and the cursor is restored either way because the catch does not rethrow.
std::string CodeProjectWindow::_translate_text(const std::string& text, const std::string& lang_code) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string answer;
    try {
        answer = translate::default_online_translator().google_translate_async(text, lang_code).text;
    } catch (const std::exception& e) {
        log::console(std::string("❌ Translation error: ") + e.what());
    }
    QApplication::restoreOverrideCursor();
    return answer;
}

// Example: "src/a.py" with project_path "/p" gives "/p/src/a.py". Without a project path the typed
// entry is the base, and with neither the path comes back relative.
std::filesystem::path CodeProjectWindow::resolve_project_file(const std::string& file) const {
    const std::filesystem::path path(file);
    if (file.empty() || path.is_absolute()) return path;
    if (project_path) return *project_path / path;
    const std::string typed = scan_tab->project_entry->text().trimmed().toStdString();
    return typed.empty() ? path : std::filesystem::path(typed) / path;
}

void CodeProjectWindow::_translate_all_strings_auto() {
    // The filtered list wins when non-empty, then the found strings, then the last scan's strings.
    i18n::StringRecordList source = !filtered_strings.empty() ? filtered_strings : found_strings;
    if (source.empty() && scan_results) source = scan_results->strings;
    translate_run->start(source, target_lang_code());
}

void CodeProjectWindow::_stop_translation_process() { translate_run->stop(); }

void CodeProjectWindow::notify_not_available(const QString& what) {
    dialogs_.info(this, "Vantorell", what + " is not available in this version yet.");
}

void CodeProjectWindow::_show_language_helper() {
    notify_not_available("Installing the i18n toolkit");
}

void CodeProjectWindow::_center_window() {
    // The window's own screen is preferred over the primary one; the area's x and y offset the
    // result when there are several screens.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const auto r = shell::centred(area.width(), area.height(), width(), height());
    move(area.x() + r.x, area.y() + r.y);
}

void CodeProjectWindow::reset_run_state() {
    flags->is_scanning = false;
    flags->scan_stop_requested = false;
}

// Runs once from the constructor's timer and sets settled_ after the second show.
void CodeProjectWindow::_ensure_theme_applied() {
    reset_run_state();
    scan_results.reset();
    stats_labels.clear();
    _setup_theme();
    show();
    raise();
    activateWindow();
    settled_ = true;
    log::console("✅ The CodeProjectWindow window was created with success");
}

// A theme already in use other than default is kept. Otherwise the first dark theme that activates
// wins, then any offered theme other than default; if none activates, the current theme stays.
void CodeProjectWindow::_setup_theme() {
    auto& themes = ThemeManager::instance();
    const QString in_use = themes.theme_in_use();
    if (!in_use.isEmpty() && in_use != "default") {
        log::console("✅ Preset theme: " + in_use.toStdString());
        return;
    }
    for (const QString& name : ThemeManager::dark_themes()) {
        if (themes.activate(name)) {
            log::console("✅ Done " + name.toStdString() + " applied");
            return;
        }
    }
    for (const QString& name : themes.offered_themes()) {
        if (name != "default" && themes.activate(name)) {
            log::console("✅ Alternative theme " + name.toStdString() + " applied");
            return;
        }
    }
}

void CodeProjectWindow::show_help() { (new GuideWindow(this))->show(); }

void CodeProjectWindow::closeEvent(QCloseEvent* event) {
    // The event is always ignored, so Qt never closes the window by itself; the close handler, or
    // else destroy, decides what happens.
    event->ignore();
    if (close_handler_) {
        close_handler_();
    } else {
        destroy();
    }
}

void CodeProjectWindow::destroy() {
    // destroyed_ turns a second call into a no-op, for example a close after the handler has
    // already destroyed the window.
    if (destroyed_) return;
    destroyed_ = true;
    flags->is_scanning = false;
    // The run's online worker is preferred, with translate_thread as the fallback handle.
    auto worker = translate_run ? translate_run->translate_thread() : nullptr;
    if (!worker) worker = translate_thread;
    if (worker && worker->is_alive()) {
        flags->stop_translation = true;
        // The wait is capped at one second, so closing never hangs on a slow translation.
        worker->wait_for(std::chrono::seconds(1));
    }
    // A project file is never left half-written: the injection finishes the file in hand.
    if (injection_run) injection_run->wait_for_current_file();
    // Translations of the last run reach the cache file before the program ends.
    if (translate_run && translate_run->translation_cache()) {
        // Flushed here on the window's thread, unlike end_run's background flush, so the write
        // finishes before the window goes.
        translate_run->translation_cache()->flush(true);
    }
    poster_->detach();
    hide();
    // Deletion is left to the event loop, after the poster is detached and the window hidden.
    deleteLater();
    log::console("🔴 The code project window is closed");
}

}  // namespace vantorell::gui
