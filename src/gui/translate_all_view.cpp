/*
 * StringsTabRunView sends a translation run's output to the strings tab, reached through
 * window_.results_tab, and its questions and messages to the window's dialog service. Run figures
 * arrive as ready-made text. Progress is a percentage scaled by 10 onto the tab's 0..1000 bar.
 */
#include "gui/translate_all_view.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <cmath>

#include "core/text/utf8.h"
#include "core/workspace/list_rows.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/strings_tab.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {

namespace {

StringsTab& tab_of(CodeProjectWindow& window) { return *window.results_tab->strings_tab; }

QString q(const std::string& s) { return QString::fromStdString(s); }

// Counts code points, not bytes. Anything over 50 becomes its first 47 code points plus "...",
// exactly 50, and a string of exactly 50 is kept whole.
std::string cut_50(const std::string& s) {
    return text::cp_length(s) > 50 ? text::cp_left(s, 47) + "..." : s;
}

}  // namespace

void StringsTabRunView::show_run_figures(const workspace::RunFigures& f) {
    StringsTab& tab = tab_of(window_);
    tab.total_label->setText(q(f.total));
    tab.translated_label->setText(q(f.translated));
    tab.remaining_label->setText(q(f.remaining));
    tab.percent_label->setText(q(f.percent));
    tab.translation_progress->setValue(static_cast<int>(std::lround(f.progress * 10)));
}

// Finds the row by record id. A record not in the current table, for example one filtered out,
// changes nothing. Only the translation and status cells are replaced; the other cells are kept
// from the model's row.
void StringsTabRunView::row_updated(const i18n::StringRecord& record, bool success) {
    StringsTab& tab = tab_of(window_);
    const std::string id = workspace::id_text(record);
    const int row = tab.model->row_of_id(id);
    if (row < 0) return;
    workspace::ListRow cells = tab.model->row_cells(row);
    cells[workspace::kColTranslation] = success ? cut_50(record.translation) : "(Translation failed)";
    cells[workspace::kColStatus] = success ? "Translated" : "❌ Unsuccessful";
    tab.model->set_row(id, cells);
    // Scrolls so the row just updated is visible.
    tab.results_tree->scrollTo(tab.model->index(row, 0));
}

void StringsTabRunView::set_stop_enabled(bool enabled) {
    tab_of(window_).stop_translate_btn->setEnabled(enabled);
}

void StringsTabRunView::set_translate_all_enabled(bool enabled) {
    tab_of(window_).translate_all_btn->setEnabled(enabled);
}

bool StringsTabRunView::ask_yes_no(const std::string& title, const std::string& text) {
    return window_.dialogs().ask_yes_no(&window_, q(title), q(text));
}

void StringsTabRunView::info(const std::string& title, const std::string& text) {
    window_.dialogs().info(&window_, q(title), q(text));
}

void StringsTabRunView::warning(const std::string& title, const std::string& text) {
    window_.dialogs().warning(&window_, q(title), q(text));
}

// Refiltering rebuilds filtered_strings and the table from found_strings and redraws the figures.
void StringsTabRunView::refresh_list() { tab_of(window_)._apply_filters(); }

// Fills the bar to its 1000 maximum and turns the percent label green.
void StringsTabRunView::show_done() {
    StringsTab& tab = tab_of(window_);
    tab.translation_progress->setValue(1000);
    tab.percent_label->setText("100%");
    set_label_color(tab.percent_label, "#27ae60");
}

void StringsTabRunView::reset_progress() {
    StringsTab& tab = tab_of(window_);
    tab.translation_progress->setValue(0);
    tab.percent_label->setText("0%");
}

// The run works on the filtered list when it has any records, and on the whole found list
// otherwise.
i18n::StringRecordList StringsTabRunView::active_records() {
    return !window_.filtered_strings.empty() ? window_.filtered_strings : window_.found_strings;
}

}  // namespace vantorell::gui
