// The window's side of a scan: progress events, the figures of the Results tab, the intake of a
// finished scan into the workspace and the strings list.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "core/log/console.h"
#include "core/workspace/list_rows.h"
#include "core/workspace/scan_dispatch.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/models/string_list_model.h"
#include "gui/scan_runs.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/strings_tab.h"

namespace vantorell::gui {

// Returns the elapsed time since the scan started, in fractional seconds. It is empty when no
// start time was recorded, so the dispatch and figure helpers get no elapsed value instead of a
// misleading one.
std::optional<double> CodeProjectWindow::seconds_since_scan_start() const {
    if (!scan_start_time) return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - *scan_start_time).count();
}

// Turns one progress event into an action through workspace::dispatch_scan_event. It then applies
// whichever parts the action carries: a status update, the status bar's string counter text, and
// the Results tab figures. Parts left empty are skipped.
void CodeProjectWindow::_handle_scan_callback(const std::string& event_type,
                                              const nlohmann::ordered_json& data) {
    try {
        const auto action =
            workspace::dispatch_scan_event(event_type, data, seconds_since_scan_start());
        if (action.status) update_status(*action.status);
        if (action.strings_counter) {
            status_bar->string_counter->setText(QString::fromStdString(*action.strings_counter));
        }
        if (action.figures) {
            _update_stats_in_results_tab(action.figures->files, action.figures->strings,
                                         action.figures->languages, action.figures->time);
        }
    } catch (const std::exception& e) {
        // Any standard exception from the dispatch or the widgets is logged and swallowed, so a
        // bad event never reaches the code that posted it.
        log::console(std::string("⚠️ error در _handle_scan_callback: ") + e.what());
    }
}

void CodeProjectWindow::_update_stats_in_results_tab(std::int64_t files, std::int64_t strings,
                                                     std::int64_t languages,
                                                     const std::string& scan_time) {
    try {
        log::console("📊 Results tab figures: files=" + std::to_string(files) +
                     ", strings=" + std::to_string(strings) + ", languages=" +
                     std::to_string(languages) + ", time=" + scan_time);
        // An empty label map means the Results tab has not built its statistics labels yet, so it
        // is asked to make them ready before the lookups below.
        if (stats_labels.isEmpty()) results_tab->_ensure_stats_labels_ready();
        const std::pair<const char*, std::string> values[] = {
            {"total_files", std::to_string(files)},
            {"total_strings", std::to_string(strings)},
            {"languages_detected", std::to_string(languages)},
            {"scan_time", scan_time},
        };
        for (const auto& [key, value] : values) {
            // A key with no label is logged and skipped, and the remaining figures are still
            // written.
            QLabel* label = stats_labels.value(key, nullptr);
            if (!label) {
                log::console(std::string("⚠️ No label for ") + key);
                continue;
            }
            label->setText(QString::fromStdString(value));
        }
    } catch (const std::exception& e) {
        log::console(std::string("❌ Error in _update_stats_in_results_tab: ") + e.what());
    }
}

void CodeProjectWindow::_display_strings_in_treeview(const i18n::StringRecordList& strings,
                                                     bool is_gui) {
    // Does nothing when either the Results tab or its strings tab is missing. In that case
    // filtered_strings is left untouched as well.
    StringsTab* tab = results_tab ? results_tab->strings_tab : nullptr;
    if (!tab) return;
    filtered_strings = strings;
    tab->model->set_records(strings, StringListModel::RowStyle::Display, is_gui);
    const auto& columns = workspace::list_columns();
    // Re-applies each column's display width from list_columns, for all kColumnCount columns,
    // after the model has been reset.
    for (int c = 0; c < workspace::kColumnCount; ++c) {
        tab->results_tree->setColumnWidth(c, columns[static_cast<std::size_t>(c)].display_width);
    }
    // The status message turns orange when the list holds more than kDisplayRowCap records, and
    // green otherwise.
    const bool capped = strings.size() > workspace::kDisplayRowCap;
    status_bar->set_message(
        QString::fromStdString(workspace::display_status_message(strings.size(), is_gui, current_scan_type)),
        capped ? "#f39c12" : "#27ae60");
}

void CodeProjectWindow::_update_translation_stats() { results_tab->_update_translation_stats(); }

void CodeProjectWindow::_handle_scan_result(std::vector<i18n::StringRecord> records,
                                            const std::string& kind) {
    log::console("🔍 Receive the scan result");
    // This is read before the merge, so the "added" count is logged only when a batch joins a list
    // that already held records.
    const bool first = all_strings.empty();
    const std::size_t added = workspace::merge_new_records(all_strings, std::move(records));
    if (!first) log::console("➕ " + std::to_string(added) + " A new thread has been added");
    // The found and filtered lists both restart as copies of the whole merged list, which drops
    // any earlier filter.
    found_strings = all_strings;
    filtered_strings = all_strings;

    _display_strings_in_treeview(all_strings, kind == "gui");
    // The figures are computed over the merged list, not just the new batch, so they describe the
    // whole workspace.
    const auto figures = workspace::workspace_figures(all_strings, seconds_since_scan_start());
    workspace::ScanResults results;
    results.elements_count = figures.strings;
    results.files_count = figures.files;
    results.languages_count = figures.languages;
    results.processing_time = figures.time;
    results.strings = all_strings;
    scan_results = std::move(results);

    results_tab->update_all_stats(figures.files, figures.strings, figures.languages, figures.time);
    results_tab->_update_translation_stats();
    results_tab->strings_tab->translate_btn->setEnabled(true);
    results_tab->strings_tab->translate_all_btn->setEnabled(true);
    // Switches the notebook to its second tab once the results are shown.
    notebook->setCurrentIndex(1);
    dialogs().info(this, "scan completed", QString::fromStdString(workspace::scan_completed_text(figures)));
    scan_runs->_enable_scan_buttons();
    // This is set only after the display call above, so that call's status text still sees the
    // previous scan kind. On the first result, that kind is empty.
    current_scan_type = kind;
}

}  // namespace vantorell::gui
