#pragma once
// "💾 Inject": every way of getting the results out. The grid starts the injection flows,
// "Create i18n Keys", the per-file export and the single-file exporters; below it sit the two
// export settings (read by the preview only), the preview pane and the group export.

#include <QWidget>

#include "core/export/format_registry.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace vantorell::gui {

class CodeProjectWindow;

class ExportTab : public QWidget {
    Q_OBJECT
public:
    explicit ExportTab(CodeProjectWindow& window);

    // Column 1 of the grid.
    void _inject_to_source_files();
    void _export_per_file();
    void _inject_to_source_files_i18n();
    void _vantorell_export_project_locale();

    // The single-file exporters; each runs export_as() with its format.
    void _export_json() { export_as(exports::ExportFormat::FullJson); }
    void _export_csv() { export_as(exports::ExportFormat::Csv); }
    void _export_text() { export_as(exports::ExportFormat::TextReport); }
    void _export_translations_json() { export_as(exports::ExportFormat::TranslationsJson); }
    void _export_translations_po() { export_as(exports::ExportFormat::Po); }
    void _export_translations_pot() { export_as(exports::ExportFormat::Pot); }
    void _export_translations_yaml() { export_as(exports::ExportFormat::Yaml); }
    void _export_translations_ini() { export_as(exports::ExportFormat::Ini); }
    void _export_translations_arb() { export_as(exports::ExportFormat::Arb); }
    void _export_translations_android() { export_as(exports::ExportFormat::Android); }
    void _export_translations_ios() { export_as(exports::ExportFormat::IosStrings); }
    void _export_translations_xliff() { export_as(exports::ExportFormat::Xliff); }
    // Guard, collect, confirm, save dialog, build and write, one message box.
    void export_as(exports::ExportFormat format);

    // "🚀 Group issue": three files from the scan result into a chosen folder.
    void _batch_export();
    void _update_export_preview();
    void _update_preview(const QString& text);
    void _select_export_folder();
    void _scroll_to_top();

    QScrollArea* scroll = nullptr;
    QComboBox* export_range_var = nullptr;
    QComboBox* export_format_var = nullptr;
    QPlainTextEdit* preview_text = nullptr;

private:
    QWidget* build_button_grid(QWidget* parent);
    QWidget* build_settings(QWidget* parent);
    QWidget* build_preview(QWidget* parent);
    QWidget* build_bottom_row(QWidget* parent);
    QPushButton* action_button(QWidget* parent, const char* name, const QString& caption,
                               void (ExportTab::*slot)());

    CodeProjectWindow& window_;
};

}  // namespace vantorell::gui
