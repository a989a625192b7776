/*
 * Lays out the scrolling export page and maps each button to an export, injection, preview or
 * folder action on the window's scan data. export_as drives a single-format export from a
 * FormatSpec, which supplies the guard text, item count, confirm question, dialog title, file
 * filter, suffix and the messages. Per-file, project-locale and group exports run their own flows
 * over found_strings or scan_results. Every prompt and message goes through the window's
 * DialogService, and export failures are logged or shown rather than thrown to the caller.
 */
#include "gui/tabs/export_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "core/export/export_preview.h"
#include "core/export/group_export.h"
#include "core/export/per_file_export.h"
#include "core/export/project_locale.h"
#include "core/log/console.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/injection/injection_run.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/strings_tab.h"
#include "gui/theme/fonts.h"
#include "gui/theme/theme_manager.h"
#include "gui/theme/theme_palette.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {
namespace fs = std::filesystem;
using exports::ExportFormat;

namespace {

// Short wrapper that converts a std::string to a QString.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The theme has no "light" button role; the tab colours its own light buttons like the others.
constexpr const char* kLightRole = "light-outline";

// Builds the stylesheet rules for the "light-outline" role from the current theme's muted
// foreground, or #adb5bd when the theme has no colours. The constructor applies these rules once,
// so they keep the colour of the theme active at that moment.
QString light_role_rules() {
    const auto colors = theme_colors(ThemeManager::instance().current_theme);
    const QString light = colors ? colors->muted_fg : QStringLiteral("#adb5bd");
    return QStringLiteral(
               "QPushButton[role=\"light-outline\"] { background-color: transparent; color: %1;"
               " border: 1px solid %1; }\n"
               "QPushButton[role=\"light-outline\"]:hover, "
               "QPushButton[role=\"light-outline\"]:pressed"
               " { background-color: %1; color: #212529; }\n")
        .arg(light);
}

// Qt re-reads style rules that match on a dynamic property only after the widget is unpolished and
// polished again. Without these two calls, the new role would not restyle the button.
void set_light_role(QPushButton* button) {
    button->setProperty("role", kLightRole);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

// One cell of the grid: its operation and colour come from its place.
struct GridCell {
    const char* name;
    const char* caption;
    // The member called when the cell's button is clicked.
    void (ExportTab::*slot)();
};

// Columns: success, light, warning, info colour.
const GridCell kGrid[4][4] = {
    {{"inject_files_btn", "Inject into Files", &ExportTab::_inject_to_source_files},
     {"export_json_btn", "Full JSON", &ExportTab::_export_json},
     {"export_csv_btn", "CSV", &ExportTab::_export_csv},
     {"export_arb_btn", "ARB (Flutter)", &ExportTab::_export_translations_arb}},
    {{"export_per_file_btn", "Export Per File", &ExportTab::_export_per_file},
     {"export_translations_json_btn", "Translations JSON", &ExportTab::_export_translations_json},
     {"export_text_btn", "Plain Text", &ExportTab::_export_text},
     {"export_android_btn", "Android XML", &ExportTab::_export_translations_android}},
    {{"inject_i18n_btn", "Inject i18n", &ExportTab::_inject_to_source_files_i18n},
     {"export_po_btn", "PO (Gettext)", &ExportTab::_export_translations_po},
     {"export_yaml_btn", "YAML", &ExportTab::_export_translations_yaml},
     {"export_ios_btn", "iOS Strings", &ExportTab::_export_translations_ios}},
    {{"create_keys_btn", "Create i18n Keys", &ExportTab::_vantorell_export_project_locale},
     {"export_pot_btn", "POT (Template)", &ExportTab::_export_translations_pot},
     {"export_ini_btn", "INI Config", &ExportTab::_export_translations_ini},
     {"export_xliff_btn", "XLIFF", &ExportTab::_export_translations_xliff}},
};

QLabel* settings_label(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui_font(10));
    return label;
}

QComboBox* settings_box(QWidget* parent, const char* name, const QStringList& values) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setFont(ui_font(10));
    box->addItems(values);
    set_char_width(box, 25);
    return box;
}

}  // namespace

// The light-role rules are set on the tab itself, so they reach every descendant button, including
// the ones built below.
ExportTab::ExportTab(CodeProjectWindow& window) : QWidget(&window), window_(window) {
    setObjectName("export_tab");
    setStyleSheet(light_role_rules());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // Everything else is built into content, which is handed to the scroll area once its layout is
    // filled.
    scroll = page_scroll_area(this, "export_scroll");
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);

    auto* title = new QLabel("Export results to different formats", content);
    title->setObjectName("export_title");
    title->setFont(ui_font(14, true));
    set_label_color(title, "#f4f7fa");
    column->addWidget(title);
    column->addSpacing(20);
    column->addWidget(build_button_grid(content));
    column->addSpacing(10);
    column->addWidget(build_settings(content));
    column->addSpacing(20);
    column->addWidget(build_preview(content), 1);
    column->addSpacing(10);
    column->addWidget(build_bottom_row(content));
    scroll->setWidget(content);
}

// Creates a named button owned by parent and connects its click to slot on this tab.
QPushButton* ExportTab::action_button(QWidget* parent, const char* name, const QString& caption,
                                      void (ExportTab::*slot)()) {
    auto* button = new QPushButton(plain_text(caption), parent);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

QWidget* ExportTab::build_button_grid(QWidget* parent) {
    auto* frame = new QWidget(parent);
    frame->setObjectName("export_buttons");
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);  // 5 pixels on every side of each button

    QList<QPushButton*> buttons;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const GridCell& cell = kGrid[row][col];
            QPushButton* button = action_button(frame, cell.name, cell.caption, cell.slot);
            // The colour follows the column: 0 is success, 1 the tab's light outline, 2 warning
            // and 3 info. So each row of kGrid holds one button of each colour.
            switch (col) {
                case 0:
                    set_button_role(button, ButtonRole::Success);
                    break;
                case 1:
                    set_light_role(button);
                    break;
                case 2:
                    set_button_role(button, ButtonRole::Warning);
                    break;
                default:
                    set_button_role(button, ButtonRole::Info);
                    break;
            }
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button->setMinimumHeight(button->sizeHint().height() + 14);
            grid->addWidget(button, row, col);
            buttons << button;
        }
    }
    // Columns of one width, wide enough for the widest caption.
    int width = 140;
    // If the widest button hints 150 pixels, every column gets at least 166. When all hints are
    // under 124, the 140 floor applies. Equal stretch then shares any extra width evenly.
    for (QPushButton* button : buttons) width = std::max(width, button->sizeHint().width() + 16);
    for (int col = 0; col < 4; ++col) {
        grid->setColumnMinimumWidth(col, width);
        grid->setColumnStretch(col, 1);
    }
    return frame;
}

QWidget* ExportTab::build_settings(QWidget* parent) {
    auto* box = new QGroupBox("⚙️ Issuing settings", parent);
    box->setObjectName("export_settings");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setSpacing(10);

    // These combo texts are read by _update_export_preview, which passes the current text of both
    // to the preview builder.
    export_range_var = settings_box(
        box, "export_range",
        {"All Data", "Filtered data only", "Only translated ones", "Only untranslated ones"});
    export_format_var =
        settings_box(box, "export_format", {"UTF-8", "UTF-8 with BOM", "UTF-16", "ASCII"});
    grid->addWidget(settings_label(box, "Data range:"), 0, 0);
    grid->addWidget(export_range_var, 0, 1);
    grid->addWidget(settings_label(box, "File format:"), 0, 3);
    grid->addWidget(export_format_var, 0, 4);
    // Column 2 is an empty 20-pixel gap between the two label and box pairs, and columns 1 and 4
    // take the spare width.
    grid->setColumnMinimumWidth(0, 120);
    grid->setColumnMinimumWidth(2, 20);
    grid->setColumnMinimumWidth(3, 120);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* ExportTab::build_preview(QWidget* parent) {
    auto* box = new QGroupBox("👁️🗨️ Output preview", parent);
    box->setObjectName("export_preview");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 10, 10, 10);

    preview_text = new QPlainTextEdit(box);
    preview_text->setObjectName("preview_text");
    preview_text->setFont(code_font(10));
    preview_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    preview_text->setStyleSheet(
        "QPlainTextEdit { background-color: #f8f9fa; color: #212529; border: 2px inset #adb5bd; }");
    const int line = QFontMetrics(preview_text->font()).lineSpacing();
    // The minimum height is ten lines of the code font plus 12 pixels.
    preview_text->setMinimumHeight(line * 10 + 12);
    preview_text->setPlainText(exports::kPreviewInitialText);
    preview_text->setReadOnly(true);
    layout->addWidget(preview_text);
    return box;
}

QWidget* ExportTab::build_bottom_row(QWidget* parent) {
    auto* frame = new QWidget(parent);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    auto* preview_btn = action_button(frame, "update_preview_btn", "🔄 Update Preview",
                                      &ExportTab::_update_export_preview);
    set_button_role(preview_btn, ButtonRole::Info);
    auto* folder_btn = action_button(frame, "output_folder_btn", "📁 Choose Output Folder",
                                     &ExportTab::_select_export_folder);
    set_button_role(folder_btn, ButtonRole::Info);
    auto* group_btn =
        action_button(frame, "group_export_btn", "🚀 Group issue", &ExportTab::_batch_export);
    set_button_role(group_btn, ButtonRole::Success);
    row->addStretch(1);
    // The three actions sit centred between two stretches, each given the same character width of
    // 22.
    for (QPushButton* button : {preview_btn, folder_btn, group_btn}) {
        set_char_width(button, 22);
        button->setMinimumHeight(button->sizeHint().height() + 8);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);

    auto* top_btn =
        action_button(frame, "back_to_top_btn", "⬆️ Back to top", &ExportTab::_scroll_to_top);
    set_light_role(top_btn);
    set_char_width(top_btn, 15);
    column->addWidget(top_btn, 0, Qt::AlignHCenter);
    return frame;
}

// Injection is handed to the window's injection run.
void ExportTab::_inject_to_source_files() { window_.injection_run->_inject_to_source_files(); }

void ExportTab::_inject_to_source_files_i18n() {
    // This button only reports that the feature is not available.
    window_.notify_not_available("Inject i18n");
}

// Steps, in order: a warning if there are no records; the spec's collect count, with a warning
// when the spec needs items and none were counted; an optional confirm question with {count}
// filled in; a save dialog with the spec's filter; then export_to_file. Cancelling the question or
// the dialog ends quietly. A failed outcome is logged and shown with {error} filled in, and a
// success shows {n} and the file name.
void ExportTab::export_as(ExportFormat format) {
    const exports::FormatSpec& format_info = exports::format_spec(format);
    DialogService& dialogs = window_.dialogs();
    const auto& records = window_.found_strings;
    if (records.empty()) {
        dialogs.warning(&window_, exports::kGuardTitle, exports::kGuardText);
        return;
    }
    const std::size_t collected = format_info.collect(records);
    if (format_info.needs_items && collected == 0) {
        dialogs.warning(&window_, exports::kGuardTitle, exports::kNoDataText);
        return;
    }
    if (format_info.confirm_text) {
        const std::string question =
            exports::fill(format_info.confirm_text, {{"{count}", std::to_string(collected)}});
        if (!dialogs.ask_yes_no(&window_, exports::kConfirmTitle, qs(question))) return;
    }
    const auto chosen = dialogs.get_save_file_name(&window_, format_info.dialog_title, QString(),
                                                   qs(exports::dialog_filter(format_info)));
    if (!chosen) return;
    const fs::path path =
        exports::with_default_suffix(fs::path(chosen->toStdString()), format_info.suffix);

    exports::ExportContext context;
    // project_path may be empty when no project is open, and it goes to the export as is.
    context.project_path = window_.project_path;
    const exports::ExportOutcome outcome = exports::export_to_file(format_info, records, context, path);
    if (!outcome.ok) {
        log::console("❌ " + std::string(format_info.caption) + " export failed: " + outcome.error);
        dialogs.error(&window_, exports::kErrorTitle,
                      qs(exports::fill(format_info.error_text, {{"{error}", outcome.error}})));
        return;
    }
    const std::string message = exports::fill(
        format_info.success_text,
        {{"{n}", std::to_string(outcome.count)}, {"{file}", path.filename().string()}});
    dialogs.info(&window_, exports::kSuccessTitle, qs(message));
}

void ExportTab::_vantorell_export_project_locale() {
    DialogService& dialogs = window_.dialogs();
    if (window_.found_strings.empty()) {
        dialogs.warning(&window_, "Vantorell", "Please scan the project first.");
        return;
    }
    // Without an open project, the locale output is rooted at the process's current working
    // directory.
    const fs::path root = window_.project_path ? *window_.project_path : fs::current_path();
    // The label is the visible text of the strings tab's target-language combo.
    const std::string label =
        window_.results_tab->strings_tab->target_lang->currentText().toStdString();
    try {
        // Passes the current clock time. Any exception is logged and then shown with its text.
        const auto result =
            exports::export_project_locale(window_.found_strings, root, label, text::Clock::now());
        dialogs.info(&window_, "Vantorell", qs(exports::project_locale_message(result)));
    } catch (const std::exception& e) {
        log::console(std::string("❌ Creating the language file failed: ") + e.what());
        dialogs.error(&window_, "Vantorell Error", qs(e.what()));
    }
}

void ExportTab::_export_per_file() {
    DialogService& dialogs = window_.dialogs();
    const auto& records = window_.found_strings;
    if (records.empty()) {
        dialogs.warning(&window_, "Vantorell", "No data to export");
        return;
    }
    const QString question =
        qs("📊 Strings to export: " + std::to_string(records.size()) +
           "\n📁 Per-file export will create separate JSON files for each source file.\n\n"
           "Continue with export?");
    // The confirm question comes before the folder choice, so declining either step writes
    // nothing. Exceptions from rendering or writing are logged and shown.
    if (!dialogs.ask_yes_no(&window_, exports::kConfirmTitle, question)) return;
    const auto folder = dialogs.get_existing_directory(&window_, "Select save folder", QString());
    if (!folder) return;
    const fs::path target(folder->toStdString());
    try {
        exports::ExportContext context;
        context.project_path = window_.project_path;
        const auto result =
            exports::write_per_file(target, exports::render_per_file(records, context));
        dialogs.info(&window_, exports::kSuccessTitle,
                     qs(exports::per_file_message(result, target)));
    } catch (const std::exception& e) {
        log::console(std::string("❌ Per-file export failed: ") + e.what());
        dialogs.error(&window_, exports::kErrorTitle,
                      qs(std::string("Error in per-file export:\n") + e.what()));
    }
}

void ExportTab::_batch_export() {
    DialogService& dialogs = window_.dialogs();
    // This export needs scan_results, while the other exports here check found_strings.
    if (!window_.scan_results) {
        dialogs.warning(&window_, "Alert", "First, scan a project");
        return;
    }
    const auto folder =
        dialogs.get_existing_directory(&window_, "Select the save folder", QString());
    if (!folder) return;
    const fs::path target(folder->toStdString());
    try {
        // The clock is passed as a callable, so group_export asks for the time itself.
        const auto result =
            exports::group_export(target, *window_.scan_results, [] { return text::Clock::now(); });
        // The success and error dialogs are independent. A partial run shows the names written and
        // then the errors, one per line, while a run that produced neither shows nothing.
        if (!result.names.empty()) {
            dialogs.info(&window_, "Group issue is complete",
                         qs(exports::group_export_message(result, target)));
        }
        if (!result.errors.empty()) {
            std::string errors;
            for (const std::string& error : result.errors) errors += "\n" + error;
            dialogs.error(&window_, exports::kErrorTitle, qs("Error in issuing group:" + errors));
        }
    } catch (const std::exception& e) {
        dialogs.error(&window_, exports::kErrorTitle,
                      qs(std::string("Error in issuing group: ") + e.what()));
    }
}

// Builds the preview from scan_results->strings and the project folder's name ("Unknown" without a
// project), together with the current range and format combo texts.
void ExportTab::_update_export_preview() {
    if (!window_.scan_results) {
        _update_preview(exports::kPreviewNoScanText);
        return;
    }
    const std::string name =
        window_.project_path ? window_.project_path->filename().string() : std::string("Unknown");
    const auto figures = exports::preview_figures(name, window_.scan_results->strings);
    _update_preview(
        qs(exports::export_preview_text(figures, export_range_var->currentText().toStdString(),
                                        export_format_var->currentText().toStdString())));
}

void ExportTab::_update_preview(const QString& text) {
    // Guards against calls made before build_preview has created the pane.
    if (!preview_text) return;
    preview_text->setPlainText(text);
}

// The chosen folder is shown in the status bar by its last path component. This method keeps no
// copy of the path.
void ExportTab::_select_export_folder() {
    const auto folder =
        window_.dialogs().get_existing_directory(&window_, "Select the output folder", QString());
    if (!folder) return;
    const std::string name = fs::path(folder->toStdString()).filename().string();
    window_.status_bar->set_message(qs("Output folder: " + name), "#27ae60");
}

// Moves the page's scroll area back to its top.
void ExportTab::_scroll_to_top() {
    scroll->verticalScrollBar()->setValue(0);
}

}  // namespace vantorell::gui
