/*
 * Builds the strings tab as a horizontal splitter, with translation controls, filters, figures and
 * the strings table on the left and an EditorPanel on the right. Its state lives in the string
 * lists held by CodeProjectWindow. Filtering reads window_.found_strings, refilling it first from
 * all_strings or the last scan when it is empty. It then writes the result of
 * workspace::apply_filters into filtered_strings, reloads the table model from it and redraws the
 * figures. The figures show filtered counts, and when no filter is active the window's whole-list
 * statistics are drawn over them. The constructor wires signals of widgets that the build_*
 * helpers create, so those helpers must run first.
 */
#include "gui/tabs/strings_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "core/log/console.h"
#include "core/text/py_text.h"
#include "core/workspace/language_labels.h"
#include "gui/code_project_window.h"
#include "gui/tabs/editor_panel.h"
#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {
using workspace::FilterState;

namespace {

// A bold 10-point label with an object name and its own text colour, used for each figure of the
// statistics block.
QLabel* figure_label(QWidget* parent, const char* name, const QString& text, const QString& color) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(ui_font(10, true));
    set_label_color(label, color);
    return label;
}

// Adds the items in the given order and sets no editable flag, so the box keeps Qt's default of
// picking only from the list. The minimum width is measured in digit-zero widths of the box's
// current font.
QComboBox* read_only_box(QWidget* parent, const char* name, const std::vector<std::string>& items,
                         int chars) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto& item : items) box->addItem(QString::fromStdString(item));
    set_char_width(box, chars);
    return box;
}

}  // namespace

// The left column stacks the four blocks, and only the list gets stretch 1, so it takes all spare
// height.
StringsTab::StringsTab(CodeProjectWindow& window, QWidget* parent)
    : QWidget(parent), window_(window) {
    setObjectName("strings_tab");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);
    auto* split = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(split);

    auto* left = new QWidget(split);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(build_controls(left));
    column->addWidget(build_filters(left));
    column->addWidget(build_figures(left));
    column->addWidget(build_list(left), 1);

    editor_host = new QWidget(split);
    editor_host->setObjectName("editor_host");
    auto* editor_layout = new QVBoxLayout(editor_host);
    editor_layout->setContentsMargins(0, 0, 0, 0);
    editor = new EditorPanel(window, editor_host);
    editor_layout->addWidget(editor);
    // This needs results_tree and its selection model, which build_list created above. The editor
    // is the context object, so the connection ends when the editor is destroyed. The lambda drops
    // the selection arguments and just tells the editor to react.
    connect(results_tree->selectionModel(), &QItemSelectionModel::selectionChanged, editor,
            [this] { editor->_on_string_select(); });
    // translate_btn exists only after build_controls. A click starts the editor's automatic
    // translation.
    connect(translate_btn, &QPushButton::clicked, editor, &EditorPanel::_start_translation_auto);
    split->addWidget(left);
    split->addWidget(editor_host);
    // Equal stretch factors make the list side and the editor side share extra width evenly.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
}

QWidget* StringsTab::build_controls(QWidget* parent) {
    auto* box = new QGroupBox("⚙️ Translation controls", parent);
    auto* row = new QHBoxLayout(box);
    row->setSpacing(5);
    row->addWidget(new QLabel("Destination language:", box));
    target_lang = read_only_box(box, "target_lang", workspace::target_language_labels(), 18);
    // On a non-editable combo box this selects the item only if that label is in the list;
    // otherwise the first item stays selected.
    target_lang->setCurrentText(workspace::kDefaultTargetLabel);
    row->addWidget(target_lang);
    translate_btn = role_button(box, "translate_btn", "Automatic translation", ButtonRole::Success);
    translate_all_btn = role_button(box, "translate_all_btn", "Translate all", ButtonRole::Info);
    stop_translate_btn = role_button(box, "stop_translate_btn", "Stop", ButtonRole::Danger);
    // Stop starts disabled; a translation run turns it on and off through
    // StringsTabRunView::set_stop_enabled.
    stop_translate_btn->setEnabled(false);
    reverse_btn = role_button(box, "reverse_btn", "Reverse", ButtonRole::Warning);
    for (QPushButton* b : {translate_btn, translate_all_btn, stop_translate_btn, reverse_btn}) {
        row->addWidget(b);
    }
    // Reverse has no action of its own; a click only reports the feature as not available.
    connect(reverse_btn, &QPushButton::clicked, this,
            [this] { window_.notify_not_available("Reverse translation"); });
    row->addStretch(1);
    return box;
}

// Lays out a grid: type and status on row 0; on row 1 the search field, spanning columns 1 to 3,
// then the two buttons. Column 3 takes the spare width.
QWidget* StringsTab::build_filters(QWidget* parent) {
    auto* box = new QGroupBox("🔍 Filter and search", parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel("Type:", box), 0, 0);
    filter_type = read_only_box(box, "filter_type", workspace::type_filter_labels(), 25);
    grid->addWidget(filter_type, 0, 1);
    grid->addWidget(new QLabel("Status:", box), 0, 2);
    filter_status = read_only_box(box, "filter_status", workspace::status_filter_labels(), 20);
    grid->addWidget(filter_status, 0, 3);

    grid->addWidget(new QLabel("Search:", box), 1, 0);
    search_entry = new QLineEdit(box);
    search_entry->setObjectName("search_entry");
    grid->addWidget(search_entry, 1, 1, 1, 3);
    auto* apply = role_button(box, "apply_filter_btn", "Apply filter", ButtonRole::Success);
    auto* clear = role_button(box, "clear_filter_btn", "Clear", ButtonRole::Danger);
    grid->addWidget(apply, 1, 4);
    grid->addWidget(clear, 1, 5);
    grid->setColumnStretch(3, 1);

    // activated and textEdited fire only on user input, not on setCurrentText or clear(). So each
    // choice and each keystroke refilters at once, while _clear_all_filters can reset the controls
    // without filtering again.
    connect(filter_type, &QComboBox::activated, this, [this] { _apply_filters(); });
    connect(filter_status, &QComboBox::activated, this, [this] { _apply_filters(); });
    connect(search_entry, &QLineEdit::textEdited, this, [this] { _apply_filters(); });
    connect(apply, &QPushButton::clicked, this, &StringsTab::_apply_filters);
    connect(clear, &QPushButton::clicked, this, &StringsTab::_clear_all_filters);
    return box;
}

// Row 0 holds the three count labels side by side; row 1 holds the progress bar, which takes the
// spare width, and the percent label.
QWidget* StringsTab::build_figures(QWidget* parent) {
    auto* box = new QGroupBox("📊 Statistics and status", parent);
    auto* grid = new QGridLayout(box);
    total_label = figure_label(box, "total_label", "Total threads: 0", "#bdc3c7");
    translated_label = figure_label(box, "translated_label", "Translated: 0", "#2ecc71");
    remaining_label = figure_label(box, "remaining_label", "Remaining: 0", "#e74c3c");
    auto* first = new QHBoxLayout();
    first->setSpacing(20);
    first->addWidget(total_label);
    first->addWidget(translated_label);
    first->addWidget(remaining_label);
    first->addStretch(1);
    grid->addLayout(first, 0, 0, 1, 2);

    translation_progress = new QProgressBar(box);
    translation_progress->setObjectName("translation_progress");
    // The range 0..1000 gives tenths of a percent. show_figures sets lround(percentage * 10), so
    // 37.46% becomes 374.6 and then 375.
    translation_progress->setRange(0, 1000);
    translation_progress->setTextVisible(false);
    translation_progress->setMinimumWidth(300);
    percent_label = figure_label(box, "percent_label", "0%", "#e74c3c");
    // Reserves at least six digit-zero widths for the percent text.
    set_char_width(percent_label, 6);
    grid->addWidget(translation_progress, 1, 0);
    grid->addWidget(percent_label, 1, 1);
    grid->setColumnStretch(0, 1);
    return box;
}

// The model is owned by the tab, not the group box. The table allows one whole-row selection at a
// time and no in-place editing.
QWidget* StringsTab::build_list(QWidget* parent) {
    auto* box = new QGroupBox("📋 List of found fields", parent);
    auto* layout = new QVBoxLayout(box);
    model = new StringListModel(this);
    results_tree = new QTableView(box);
    results_tree->setObjectName("results_tree");
    results_tree->setModel(model);
    results_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    results_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_tree->verticalHeader()->setVisible(false);
    results_tree->verticalHeader()->setDefaultSectionSize(25);
    results_tree->horizontalHeader()->setStretchLastSection(false);
    results_tree->setWordWrap(false);
    results_tree->setStyleSheet(
        "QTableView { background-color: #2d2d2d; color: #f0f0f0; gridline-color: #3a3a3a;"
        " selection-background-color: #3d5afe; selection-color: #ffffff; }"
        "QHeaderView::section { background-color: #404040; color: #f0f0f0; border: none;"
        " padding: 4px; font-weight: bold; }");
    // Sets the widths of the first kColumnCount columns from filter_width, so list_columns() must
    // hold at least that many entries.
    const auto& columns = workspace::list_columns();
    for (int c = 0; c < workspace::kColumnCount; ++c) {
        results_tree->setColumnWidth(c, columns[static_cast<std::size_t>(c)].filter_width);
    }
    layout->addWidget(results_tree);
    return box;
}

// Before filtering, found_strings is refilled when empty, trying all_strings first and then the
// last scan's strings.
void StringsTab::_apply_filters() {
    if (window_.found_strings.empty()) {
        if (!window_.all_strings.empty()) {
            window_.found_strings = window_.all_strings;
        } else if (window_.scan_results) {
            window_.found_strings = window_.scan_results->strings;
        }
    }
    // When all three sources are empty it only logs. filtered_strings, the table and the figures
    // are left as they were.
    if (window_.found_strings.empty()) {
        log::console("⚠️ There is no data to filter");
        return;
    }
    FilterState filters;
    filters.type = filter_type->currentText().toStdString();
    filters.status = filter_status->currentText().toStdString();
    filters.search = workspace::normalize_search(search_entry->text().toStdString());
    // The filters are stored before the logic runs, because _update_all_stats reads
    // current_filters to decide whether whole-list figures replace the filtered ones.
    current_filters = filters;
    _apply_filters_logic(filters);
}

// Replaces filtered_strings wholesale, then the table, then the figures. This order matters
// because the figures are computed from the new filtered_strings.
void StringsTab::_apply_filters_logic(const FilterState& filters) {
    window_.filtered_strings = workspace::apply_filters(window_.found_strings, filters);
    _refresh_filtered_treeview();
    _update_all_stats();
}

void StringsTab::_refresh_filtered_treeview() {
    model->set_records(window_.filtered_strings, StringListModel::RowStyle::Filter);
}

// The flag only switches the wording, for example "Need to translate" instead of "Remaining". The
// numbers are used as given. The status bar counter shows the total with thousands separators.
void StringsTab::show_figures(const workspace::TranslationFigures& f, bool filtered) {
    total_label->setText(QString(filtered ? "Total (Filtered): %1" : "All disciplines: %1").arg(f.total));
    translated_label->setText(QString("Translated: %1").arg(f.translated));
    remaining_label->setText(
        QString(filtered ? "Need to translate: %1" : "Remaining: %1").arg(f.remaining));
    percent_label->setText(QString::fromStdString(workspace::percent_label_text(f.percentage)));
    translation_progress->setValue(static_cast<int>(std::lround(f.percentage * 10)));
    window_.status_bar->string_counter->setText(QString::fromStdString(
        std::string(filtered ? "📝 Filtered strings: " : "📝 strings: ") +
        text::format_thousands(f.total)));
}

// With an empty filtered list, including a filter that matches nothing, the panel gets the
// window's whole-list statistics instead.
void StringsTab::_update_filtered_stats() {
    if (window_.filtered_strings.empty()) {
        log::console("⚠️ There is no data to calculate filtered statistics");
        window_._update_translation_stats();
        return;
    }
    show_figures(workspace::filtered_figures(window_.filtered_strings), true);
}

// Filtered figures are drawn first. If no filter was ever applied, or the stored one is inactive,
// the window's whole-list statistics then overwrite them. Any std::exception from either step is
// logged and swallowed.
void StringsTab::_update_all_stats() {
    try {
        _update_filtered_stats();
        if (!current_filters || !current_filters->active()) window_._update_translation_stats();
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ Error in _update_all_stats: ") + e.what());
    }
}

// Resets the three controls without firing their signals. filtered_strings becomes a copy of
// found_strings, which is refilled from the last scan when empty. current_filters is left
// unchanged.
void StringsTab::_clear_all_filters() {
    filter_type->setCurrentText("All types");
    filter_status->setCurrentText("All situations");
    search_entry->clear();
    if (!window_.found_strings.empty()) {
        window_.filtered_strings = window_.found_strings;
    } else if (window_.scan_results) {
        window_.found_strings = window_.scan_results->strings;
        window_.filtered_strings = window_.found_strings;
    }
    // The table is redrawn from the scan's own strings by the window, not from filtered_strings.
    _refresh_treeview();
}

// Without a scan result this does nothing, not even a status message.
void StringsTab::_refresh_treeview() {
    if (!window_.scan_results) return;
    window_._display_strings_in_treeview(window_.scan_results->strings, false);
    window_.status_bar->set_message("✅ Treeview updated", "#27ae60");
}

}  // namespace vantorell::gui
