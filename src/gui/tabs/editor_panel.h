#pragma once
// "✏️ Translation editing": the selected string, its translation and the code around it.

#include <QWidget>
#include <string>

#include "core/i18n/string_record.h"

class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

namespace vantorell::gui {

class CodeProjectWindow;

class EditorPanel : public QWidget {
    Q_OBJECT
public:
    EditorPanel(CodeProjectWindow& window, QWidget* parent);

    void _on_string_select();
    void _update_context_display();
    void _open_in_editor();
    void _save_translation();
    void _reset_editor();
    void _copy_original_text();
    void _translate_selected_auto();
    // "Automatic translation": translates the selected row into its record and row.
    void _start_translation_auto();
    void show_tips();

    // "function", "extended" or "single".
    std::string context_mode() const;
    void set_context_mode(const std::string& mode);

    i18n::StringRecordPtr selected_string;
    QPlainTextEdit* original_text_display = nullptr;
    QPlainTextEdit* translation_editor = nullptr;
    QPlainTextEdit* context_display = nullptr;
    QButtonGroup* context_mode_group = nullptr;

private:
    QWidget* build_context(QWidget* parent);
    void show_context_menu(const QPoint& pos);
    // The selected row's record id, or empty when no row is selected.
    std::string selected_id() const;

    CodeProjectWindow& window_;
};

}  // namespace vantorell::gui
