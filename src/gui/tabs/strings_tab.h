#pragma once
// "📋 List of fields": translation controls, filters, translation figures and the strings list
// on the left; the editor on the right.

#include <QWidget>
#include <optional>

#include "core/workspace/string_filters.h"
#include "core/workspace/translation_figures.h"
#include "gui/models/string_list_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace vantorell::gui {

class CodeProjectWindow;
class EditorPanel;

class StringsTab : public QWidget {
    Q_OBJECT
public:
    StringsTab(CodeProjectWindow& window, QWidget* parent);

    // Filters `found_strings` by the controls into `filtered_strings` and shows them.
    void _apply_filters();
    void _apply_filters_logic(const workspace::FilterState& filters);
    void _refresh_filtered_treeview();
    // Figures after filtering (whole-list figures when no filter is active).
    void _update_all_stats();
    void _update_filtered_stats();
    // "Clear": resets the controls and shows the whole last scan again.
    void _clear_all_filters();
    void _refresh_treeview();

    // Writes translation figures into the figures panel.
    void show_figures(const workspace::TranslationFigures& figures, bool filtered);

    QComboBox* target_lang = nullptr;
    QPushButton* translate_btn = nullptr;
    QPushButton* translate_all_btn = nullptr;
    QPushButton* stop_translate_btn = nullptr;
    QPushButton* reverse_btn = nullptr;
    QComboBox* filter_type = nullptr;
    QComboBox* filter_status = nullptr;
    QLineEdit* search_entry = nullptr;
    QLabel* total_label = nullptr;
    QLabel* translated_label = nullptr;
    QLabel* remaining_label = nullptr;
    QLabel* percent_label = nullptr;
    QProgressBar* translation_progress = nullptr;
    QTableView* results_tree = nullptr;
    StringListModel* model = nullptr;
    QWidget* editor_host = nullptr;
    EditorPanel* editor = nullptr;

    std::optional<workspace::FilterState> current_filters;

private:
    QWidget* build_controls(QWidget* parent);
    QWidget* build_filters(QWidget* parent);
    QWidget* build_figures(QWidget* parent);
    QWidget* build_list(QWidget* parent);

    CodeProjectWindow& window_;
};

}  // namespace vantorell::gui
