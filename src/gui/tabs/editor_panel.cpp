/*
 * Shows the selected string's original text, an editable translation and the source code around
 * it, and writes edits back to the window's record lists and the strings table. selected_id reads
 * the selected row of the strings tab's table, and find_by_id matches it to a record by id.
 * _on_string_select fills the panes and stores that record in selected_string, which the context,
 * open-file and refresh paths then use. Saving and the two translate actions update the record in
 * each of the window's lists that holds that id and rewrite the table row. Warnings, answers and
 * the clipboard all go through the window's DialogService.
 */
#include "gui/tabs/editor_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>

#include "core/log/console.h"
#include "core/shell/status_text.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"
#include "core/translate/online_translator.h"
#include "core/workspace/code_context.h"
#include "core/workspace/list_rows.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/dialogs/tips_dialog.h"
#include "gui/models/string_list_model.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/scan_tab.h"
#include "gui/tabs/strings_tab.h"
#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {
namespace fs = std::filesystem;

namespace {

QPlainTextEdit* text_pane(QWidget* parent, const char* name, bool read_only) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(name);
    pane->setFont(ui_font(10));
    pane->setReadOnly(read_only);
    pane->setStyleSheet(
        "QPlainTextEdit { background-color: #2d2d2d; color: #f0f0f0; border: none;"
        " selection-background-color: #3d5afe; selection-color: #ffffff; }");
    // The minimum height is two text lines plus 12 pixels, so the pane never shrinks below two
    // lines when the grid rows share space.
    pane->setMinimumHeight(pane->fontMetrics().lineSpacing() * 2 + 12);
    return pane;
}

QGroupBox* framed(QWidget* parent, const QString& title, QWidget* content) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(content);
    return box;
}

// Measures in code points, not bytes, so multibyte text is not split mid-character. With limit 80
// and keep 77, a 100-code-point string becomes its first 77 plus "...", 80 in all, while a string
// of exactly 80 is kept whole.
std::string cut(const std::string& s, std::size_t limit, std::size_t keep) {
    return text::cp_length(s) > limit ? text::cp_left(s, keep) + "..." : s;
}

// Accepts an integer, a float (truncated, so 12.9 gives 12) or a non-empty numeric string.
// std::stol throws on a non-numeric string, and _update_context_display catches that and shows it
// as an error. Any other JSON value, null included, gives no line.
std::optional<long> line_number(const nlohmann::ordered_json& line) {
    if (line.is_number_integer()) return line.get<long>();
    if (line.is_number()) return static_cast<long>(line.get<double>());
    if (line.is_string() && !line.get<std::string>().empty()) return std::stol(line.get<std::string>());
    return std::nullopt;
}

// Linear search on each record's id text. The first match wins, and nullptr means no record has
// that id.
i18n::StringRecordPtr find_by_id(const i18n::StringRecordList& list, const std::string& id) {
    for (const auto& r : list) {
        if (workspace::id_text(*r) == id) return r;
    }
    return nullptr;
}

}  // namespace

EditorPanel::EditorPanel(CodeProjectWindow& window, QWidget* parent)
    : QWidget(parent), window_(window) {
    setObjectName("editor_panel");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QGroupBox("✏️ Translation editing", this);
    outer->addWidget(panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(10, 10, 10, 10);

    original_text_display = text_pane(panel, "original_text_display", true);
    translation_editor = text_pane(panel, "translation_editor", false);
    grid->addWidget(framed(panel, "📝 Original text", original_text_display), 0, 0);
    grid->addWidget(framed(panel, "🌐 Translation", translation_editor), 1, 0);
    grid->addWidget(build_context(panel), 2, 0);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    // The context box gets eight parts of the spare height against one part each for the two text
    // panes.
    grid->setRowStretch(2, 8);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(6);
    struct ButtonInfo {
        const char* name;
        const char* caption;
        ButtonRole role;
        void (EditorPanel::*action)();
    };
    // Each entry ties a button's object name, caption and role colour to the member it calls when
    // clicked.
    const ButtonInfo kButtons[] = {
        {"save_btn", "Save", ButtonRole::Success, &EditorPanel::_save_translation},
        {"reset_btn", "Reset", ButtonRole::Danger, &EditorPanel::_reset_editor},
        {"editor_translate_btn", "Translate", ButtonRole::Info, &EditorPanel::_translate_selected_auto},
        {"copy_btn", "Copy", ButtonRole::Warning, &EditorPanel::_copy_original_text},
        {"tips_btn", "💡 Tips", ButtonRole::Primary, &EditorPanel::show_tips},
    };
    for (const ButtonInfo& info : kButtons) {
        auto* button = new QPushButton(info.caption, panel);
        button->setObjectName(info.name);
        set_button_role(button, info.role);
        connect(button, &QPushButton::clicked, this, info.action);
        buttons->addWidget(button, 1);
    }
    grid->addLayout(buttons, 3, 0);
}

QWidget* EditorPanel::build_context(QWidget* parent) {
    auto* box = new QGroupBox("🧩 Code context", parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* controls = new QHBoxLayout();
    context_mode_group = new QButtonGroup(this);
    const std::pair<const char*, const char*> modes[] = {
        {"Whole function", "function"}, {"20 surrounding lines", "extended"}, {"1 line", "single"}};
    int id = 0;
    for (const auto& [caption, value] : modes) {
        auto* radio = new QRadioButton(caption, box);
        radio->setObjectName(QString("context_") + value);
        radio->setProperty("mode", value);
        context_mode_group->addButton(radio, id++);
        controls->addWidget(radio);
    }
    context_mode_group->button(0)->setChecked(true);
    connect(context_mode_group, &QButtonGroup::idClicked, this, [this] { _update_context_display(); });
    controls->addStretch(1);
    auto* open = new QPushButton("Open file", box);
    open->setObjectName("open_file_btn");
    set_button_role(open, ButtonRole::Info);
    connect(open, &QPushButton::clicked, this, &EditorPanel::_open_in_editor);
    controls->addWidget(open);
    layout->addLayout(controls);

    context_display = new QPlainTextEdit(box);
    context_display->setObjectName("context_display");
    context_display->setReadOnly(true);
    context_display->setLineWrapMode(QPlainTextEdit::NoWrap);
    context_display->setFont(code_font(10));
    // Tab stops are set at four space widths of the code font, so indented source lines up as it
    // does in an editor.
    context_display->setTabStopDistance(context_display->fontMetrics().horizontalAdvance(' ') * 4);
    context_display->setStyleSheet(
        "QPlainTextEdit { background-color: #1e1e1e; color: #d4d4d4; border: none;"
        " selection-background-color: #264f78; selection-color: #ffffff; }");
    context_display->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(context_display, &QWidget::customContextMenuRequested, this, &EditorPanel::show_context_menu);
    layout->addWidget(context_display, 1);
    return box;
}

void EditorPanel::show_context_menu(const QPoint& pos) {
    QMenu menu(this);
    // Copy is enabled only when the context pane has a selection at the moment the menu opens.
    // "Copy of all text" goes through the dialog service's set_clipboard rather than the widget's
    // own copy.
    QAction* copy = menu.addAction("📋 Copy (Ctrl+C)", context_display, &QPlainTextEdit::copy);
    copy->setEnabled(context_display->textCursor().hasSelection());
    menu.addAction("📝 Copy of all text", this, [this] {
        window_.dialogs().set_clipboard(context_display->toPlainText());
    });
    menu.addSeparator();
    menu.addAction("📤 Paste (Ctrl+V)", context_display, &QPlainTextEdit::paste);
    menu.addAction("✂️ Select all (Ctrl+A)", context_display, &QPlainTextEdit::selectAll);
    menu.addSeparator();
    menu.addAction("❓ User guide", this, &EditorPanel::show_tips);
    menu.exec(context_display->mapToGlobal(pos));
}

// Relies on one radio being checked. That holds because id 0 starts checked and an exclusive
// QButtonGroup keeps one button checked.
std::string EditorPanel::context_mode() const {
    return context_mode_group->checkedButton()->property("mode").toString().toStdString();
}

// An unknown mode matches no button and leaves the current choice checked. The display is
// refreshed either way.
void EditorPanel::set_context_mode(const std::string& mode) {
    for (QAbstractButton* b : context_mode_group->buttons()) {
        if (b->property("mode").toString().toStdString() == mode) b->setChecked(true);
    }
    _update_context_display();
}

// Returns empty unless the current index is valid and its row is also selected, so a current row
// left behind after the selection was cleared does not count. The id is taken from that row's
// kColId cell.
std::string EditorPanel::selected_id() const {
    StringsTab* tab = window_.results_tab->strings_tab;
    const QModelIndex current = tab->results_tree->selectionModel()->currentIndex();
    if (!current.isValid() || !tab->results_tree->selectionModel()->isRowSelected(current.row())) {
        return {};
    }
    return tab->model->row_cells(current.row())[workspace::kColId];
}

void EditorPanel::_on_string_select() {
    const std::string id = selected_id();
    if (id.empty()) return;
    // When all_strings is empty it is filled from filtered_strings, or from found_strings if
    // filtered_strings is empty. If all three are empty, nothing is shown.
    if (window_.all_strings.empty()) {
        window_.all_strings = !window_.filtered_strings.empty() ? window_.filtered_strings
                                                                : window_.found_strings;
        if (window_.all_strings.empty()) return;
    }
    auto record = find_by_id(window_.all_strings, id);
    // A row whose id has no record leaves the panes and selected_string unchanged.
    if (!record) {
        log::console("⚠️ No record with id " + id);
        return;
    }
    selected_string = record;
    original_text_display->setPlainText(QString::fromStdString(record->text));
    translation_editor->setPlainText(QString::fromStdString(record->translation));
    _update_context_display();
}

void EditorPanel::_update_context_display() {
    if (!selected_string) return;
    context_display->clear();
    std::string text;
    try {
        // Reads the live file when the record has a non-empty path that exists and a usable line
        // number. Otherwise it falls back to the context stored on the record, or to a notice when
        // there is none.
        const fs::path file = window_.resolve_project_file(selected_string->file);
        const auto line = line_number(selected_string->line);
        std::error_code ec;
        if (!selected_string->file.empty() && fs::exists(file, ec) && line) {
            const std::string mode = context_mode();
            if (mode == "function") {
                text = workspace::get_function_context(file, *line);
            } else {
                // The radio captions pair "extended" with 20 surrounding lines and "single" with
                // one line. Every mode other than "function" takes this branch, and "single"
                // passes 0.
                text = workspace::get_extended_context(file, *line, mode == "extended" ? 20 : 0);
            }
        } else {
            text = selected_string->context ? *selected_string->context
                                            : "⚠️ Context notifications are not available";
        }
    } catch (const std::exception& e) {
        text = std::string("❌ error in context loading: ") + e.what();
    }
    context_display->setPlainText(QString::fromStdString(text));
    // Starts the view at the top of the loaded text.
    context_display->moveCursor(QTextCursor::Start);
}

void EditorPanel::_open_in_editor() {
    if (!selected_string) return;
    const fs::path file = window_.resolve_project_file(selected_string->file);
    std::error_code ec;
    // Warns instead of calling open_path for an empty or missing path. open_path returns an error
    // text on failure and nothing on success.
    if (selected_string->file.empty() || !fs::exists(file, ec)) {
        window_.dialogs().warning(&window_, "warning", "The file path is not valid");
        return;
    }
    if (const auto error = window_.dialogs().open_path(QString::fromStdString(file.string()))) {
        window_.dialogs().error(&window_, "error", "error in opening the file: " + *error);
    }
}

// Checks, in order, for a selected row, a non-empty stripped translation and a record in
// all_strings with that id. It then writes the translation, the status and any non-empty context
// into each list holding the id. After that it refreshes the stats, replaces the table row and
// stores the pair in the translation cache for the target language. Any exception ends in an error
// dialog.
void EditorPanel::_save_translation() {
    try {
        const std::string id = selected_id();
        if (id.empty()) {
            window_.dialogs().warning(&window_, "warning", "Please select an item from the list first");
            return;
        }
        const std::string translation = text::py_strip(translation_editor->toPlainText().toStdString());
        // The context pane's current text, stripped, replaces the record's stored context unless
        // it is empty.
        const std::string context = text::py_strip(context_display->toPlainText().toStdString());
        if (translation.empty()) {
            window_.dialogs().warning(&window_, "warning", "Please enter the translation");
            return;
        }
        auto record = find_by_id(window_.all_strings, id);
        if (!record) {
            window_.dialogs().warning(&window_, "Error", "Item not found to update");
            return;
        }
        // The id is looked up in each list separately, so a record reached through more than one
        // list is just written again with the same values.
        for (const auto* list : {&window_.all_strings, &window_.found_strings, &window_.filtered_strings}) {
            auto r = find_by_id(*list, id);
            if (!r) continue;
            r->translation = translation;
            r->translated = translation;
            if (!context.empty()) r->context = context;
            r->status = "Translated";
        }
        window_._update_translation_stats();

        workspace::ListRow cells;
        cells[workspace::kColId] = id;
        cells[workspace::kColStatus] = "Translated";
        // Table cells hold at most 80 code points. Longer text is cut to its first 77 plus "...".
        cells[workspace::kColText] = cut(original_text_display->toPlainText().toStdString(), 80, 77);
        cells[workspace::kColTranslation] = cut(translation, 80, 77);
        cells[workspace::kColElement] = record->element.value_or("unknown");
        cells[workspace::kColFramework] = record->framework.value_or("general");
        cells[workspace::kColLanguage] = "unknown";
        cells[workspace::kColFile] = record->file.empty() ? "" : fs::path(record->file).filename().string();
        // A string line is shown as is, a number through dump (42 shows as 42), and null as an
        // empty cell.
        cells[workspace::kColLine] = record->line.is_null() ? ""
                                     : record->line.is_string() ? record->line.get<std::string>()
                                                                : record->line.dump();
        window_.results_tab->strings_tab->model->set_row(id, cells);

        // A cache failure is only logged. The record and row are already updated, and the success
        // message still appears.
        if (auto cache = window_.translate_run->translation_cache()) {
            try {
                cache->save_translation(record->text, translation, window_.target_lang_code());
            } catch (const std::exception& e) {
                log::console(std::string("⚠️ Error saving cache: ") + e.what());
            }
        }
        window_.dialogs().info(&window_, "successful", "The translation was saved with success");
    } catch (const std::exception& e) {
        window_.dialogs().error(&window_, "Error", QString("Error saving Translation: ") + e.what());
    }
}

void EditorPanel::_reset_editor() { translation_editor->clear(); }

void EditorPanel::_copy_original_text() {
    try {
        // Prefers the trimmed text shown in the original pane. Only when that is empty does it
        // fall back to the selected row's record, and then to that row's text cell, which may hold
        // the cut form ending in "...".
        const QString shown = original_text_display->toPlainText().trimmed();
        QString text = shown;
        if (text.isEmpty()) {
            const std::string id = selected_id();
            if (id.empty()) {
                window_.dialogs().warning(&window_, "warning", "Please select an item first");
                return;
            }
            if (auto record = find_by_id(window_.all_strings, id)) {
                text = QString::fromStdString(record->text);
            }
            if (text.isEmpty()) {
                StringsTab* tab = window_.results_tab->strings_tab;
                const int row = tab->results_tree->selectionModel()->currentIndex().row();
                text = QString::fromStdString(tab->model->row_cells(row)[workspace::kColText]);
            }
            if (text.isEmpty()) {
                window_.dialogs().warning(&window_, "Error", "Original text not found");
                return;
            }
        }
        window_.dialogs().set_clipboard(text);
        window_.dialogs().info(&window_, "copied", "The original text is copied to the clipboard");
    } catch (const std::exception& e) {
        window_.dialogs().error(&window_, "Error", QString("Error in copying the text: ") + e.what());
    }
}

void EditorPanel::_translate_selected_auto() {
    if (selected_id().empty()) {
        window_.dialogs().warning(&window_, "warning", "Please select an item from the list first");
        return;
    }
    const std::string source = text::py_strip(original_text_display->toPlainText().toStdString());
    if (source.empty()) {
        window_.dialogs().warning(&window_, "warning", "Original text not found");
        return;
    }
    const std::string code = window_.target_lang_code();
    window_.update_status({.message = "🤖 Auto-translating...", .color = shell::kColorInfo});
    // The placeholder is painted at once with repaint, because the translation call below blocks
    // until it returns an answer.
    translation_editor->setPlainText("⏳ Translating...");
    translation_editor->repaint();
    const std::string answer = window_._translate_text(source, code);
    translation_editor->setPlainText(QString::fromStdString(answer));
    // An empty answer counts as a failure. By this point the editor already shows that empty
    // answer.
    if (answer.empty()) {
        // A failed translation is a failure, not a completed one.
        window_.update_status({.message = "❌ Error in automatic translation", .color = shell::kColorError});
        return;
    }
    window_.update_status({.message = "✅ Auto-translation completed (Language: " + code + ")",
                           .color = shell::kColorSuccess});
}

// Unlike _translate_selected_auto, this takes the source from the table's text cell rather than
// the original pane. It writes the result into the row and the records without a success dialog,
// and an empty answer changes nothing.
void EditorPanel::_start_translation_auto() {
    StringsTab* tab = window_.results_tab->strings_tab;
    const std::string id = selected_id();
    if (id.empty()) {
        window_.dialogs().warning(&window_, "warning", "Please select an item to translate");
        return;
    }
    const int row = tab->model->row_of_id(id);
    std::string source = row >= 0 ? tab->model->row_cells(row)[workspace::kColText] : "";
    // A cell ending in "..." may have been cut, so the full text is looked up in filtered_strings
    // first and then in all_strings. If neither list has the id, the cell text is kept.
    if (source.size() >= 3 && source.compare(source.size() - 3, 3, "...") == 0) {
        // A cut cell: translate the record's whole text.
        auto record = find_by_id(window_.filtered_strings, id);
        if (!record) record = find_by_id(window_.all_strings, id);
        if (record) source = record->text;
    }
    if (source.empty()) {
        window_.dialogs().error(&window_, "Error", "Could not find original text");
        return;
    }
    const std::string answer = window_._translate_text(source, window_.target_lang_code());
    if (answer.empty()) return;
    translation_editor->setPlainText(QString::fromStdString(answer));
    workspace::ListRow cells = tab->model->row_cells(row);
    // The row keeps its other cells. The translation cell is cut at 50 code points, so a 60-point
    // answer shows as its first 47 plus "...".
    cells[workspace::kColTranslation] = cut(answer, 50, 47);
    cells[workspace::kColStatus] = "Translated";
    tab->model->set_row(id, cells);
    for (const auto* list : {&window_.filtered_strings, &window_.all_strings}) {
        if (auto r = find_by_id(*list, id)) {
            r->translated = answer;
            r->translation = answer;
            r->status = "translated";
        }
    }
}

void EditorPanel::show_tips() {
    // exec is modal and blocks until the tips dialog closes.
    TipsDialog dialog(this);
    dialog.exec();
}

}  // namespace vantorell::gui
