// The failed-files and successful-files tabs of the results window, and the error details
// dialog of a failed file.
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/inject/reports/injection_reports.h"
#include "core/log/console.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/injection/injection_results_window.h"
#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {

namespace reports = inject::reports;
using inject::FailedFile;

namespace {

// Shorthand for converting a std::string to a QString.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Every label made here is selectable with the mouse, so paths and reasons can be copied. A colour
// is applied only when one is given.
QLabel* label(QWidget* parent, const QString& text, const QFont& font, const QString& color = {}) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!color.isEmpty()) set_label_color(l, color);
    return l;
}

// A selectable label that wraps its text within the given maximum width in pixels.
QLabel* wrapped(QWidget* parent, const QString& text, const QFont& font, const QString& color,
                int width) {
    auto* l = label(parent, text, font, color);
    l->setWordWrap(true);
    l->setMaximumWidth(width);
    return l;
}

// The caption goes through plain_text, and the object name is set so the button can be found by
// name. A chars value of 0 or less leaves the width to the layout.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, ButtonRole role,
                    int chars, bool outline = true) {
    auto* b = new QPushButton(plain_text(caption), parent);
    b->setObjectName(name);
    set_button_role(b, role, outline);
    if (chars > 0) set_char_width(b, chars);
    return b;
}

// The theme has no secondary role; the results window's own rule colours this one.
void set_secondary(QPushButton* b) {
    b->setProperty("role", "secondary-outline");
}

// A plain horizontal line drawn in the given colour, placed at the end of each card.
QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet("color: #4a5068;");
    return line;
}

// A scrolled column of cards above a fixed bottom row; returns the column to fill.
QVBoxLayout* scrolled_column(QWidget* tab, QVBoxLayout*& outer) {
    // The outer layout is handed back through the reference parameter, so the caller can add its
    // button row below the scroll area.
    outer = new QVBoxLayout(tab);
    auto* scroll = new QScrollArea(tab);
    scroll->setObjectName("cards_scroll");
    // A resizable scroll widget makes the inner column follow the viewport width. With horizontal
    // scrolling off, the cards fit that width instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);
    return column;
}

// An empty path is shown as "Unknown"; any other path is reduced to its base name.
std::string name_of(const std::string& file) {
    return file.empty() ? "Unknown" : reports::base_name(file);
}

}  // namespace

// Adds one card per entry of result_.failed_files, in order, then a fixed bottom row. With no
// failed files, the tab holds only the stretch and the bottom row.
void InjectionResultsWindow::_create_failed_files_tab(QWidget* tab) {
    QVBoxLayout* outer = nullptr;
    QVBoxLayout* column = scrolled_column(tab, outer);
    for (const FailedFile& failed : result_.failed_files) {
        auto* card = new QGroupBox(plain_text(q("❌ " + name_of(failed.file))));
        card->setObjectName("failed_card");
        auto* rows = new QVBoxLayout(card);
        rows->setContentsMargins(10, 10, 10, 10);
        rows->addWidget(
            wrapped(card, q("📁 Path: " + failed.file), ui_font(9, true), "#e74c3c", 800));

        // An empty reason is replaced with a fallback text. The copy button copies that same text,
        // because the lambda captures this string.
        const std::string reason = failed.reason.empty() ? "the reason is unclear" : failed.reason;
        auto* reason_row = new QHBoxLayout;
        reason_row->addWidget(label(card, "The reason for the error:", ui_font(9)));
        reason_row->addWidget(wrapped(card, q(reason), ui_font(9), "#d35400", 600), 1);
        auto* copy_reason =
            button(card, "copy_reason_btn", "📋 Copy of reason", ButtonRole::Primary, 10);
        set_secondary(copy_reason);
        connect(copy_reason, &QPushButton::clicked, this,
                [this, reason] { _copy_error_reason(reason); });
        reason_row->addWidget(copy_reason);
        rows->addLayout(reason_row);

        // The error code row appears only when a code is present and non-empty. The translations
        // row appears only when a count is present and non-zero.
        if (failed.error_code && !failed.error_code->empty()) {
            rows->addWidget(
                label(card, q("🔢 Error code: " + *failed.error_code), ui_font(8), "#95a5a6"));
        }
        if (failed.translations_count && *failed.translations_count != 0) {
            rows->addWidget(
                label(card, QString("📊 Number of translations: %1").arg(*failed.translations_count),
                      ui_font(8), "#3498db"));
        }
        auto* actions = new QHBoxLayout;
        auto* copy_report =
            button(card, "copy_report_btn", "📋 Copy of full report", ButtonRole::Info, 15);
        auto* details = button(card, "view_details_btn", "🔍 View details", ButtonRole::Info, 15);
        auto* retry = button(card, "retry_file_btn", "🔄 Try again", ButtonRole::Warning, 15);
        auto* copy_path =
            button(card, "copy_failed_path_btn", "📁 Copy the path", ButtonRole::Primary, 15);
        set_secondary(copy_path);
        // Each lambda captures the failed record by value, so every card's buttons act on their
        // own file, even though the loop variable is a reference.
        connect(copy_report, &QPushButton::clicked, this,
                [this, failed] { _copy_complete_error_report(failed); });
        connect(details, &QPushButton::clicked, this,
                [this, failed] { _show_detailed_error_dialog(failed); });
        connect(retry, &QPushButton::clicked, this, [this, failed] { _retry_failed_file(failed); });
        connect(copy_path, &QPushButton::clicked, this,
                [this, failed] { _copy_to_clipboard(q(failed.file)); });
        // Registers this retry button in the same list as the dialog's retry buttons, which
        // update_retry_buttons later switches together.
        add_retry_button(retry);
        for (QPushButton* b : {copy_report, details, retry, copy_path}) actions->addWidget(b);
        actions->addStretch(1);
        rows->addLayout(actions);
        rows->addWidget(separator(card));
        column->addWidget(card);
    }
    // The trailing stretch keeps the cards packed at the top when they do not fill the view.
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    auto* copy_all =
        button(tab, "copy_all_reasons_btn", "📋 Copy all causes of errors", ButtonRole::Info, 0);
    auto* save = button(tab, "save_failed_report_btn", "💾 Save full report", ButtonRole::Info, 0);
    // Unlike the other buttons here, "retry all" passes outline = false to set_button_role.
    auto* retry_all =
        button(tab, "retry_all_btn", "🔄 Retrying for everyone", ButtonRole::Warning, 0, false);
    connect(copy_all, &QPushButton::clicked, this,
            &InjectionResultsWindow::_copy_all_error_reasons);
    connect(save, &QPushButton::clicked, this, &InjectionResultsWindow::_save_failed_report);
    connect(retry_all, &QPushButton::clicked, this, &InjectionResultsWindow::_retry_all_failed);
    add_retry_button(retry_all);
    bottom->addWidget(copy_all);
    bottom->addWidget(save);
    bottom->addStretch(1);
    bottom->addWidget(retry_all);
    // The bottom row sits in the outer layout below the scroll area, so it stays visible while the
    // cards scroll.
    outer->addLayout(bottom);
}

// Only details whose status is "success", "success_simple" or "no_changes" get a card. Every other
// status is skipped, so this tab can hold fewer cards than result_.details has entries.
void InjectionResultsWindow::_create_successful_files_tab(QWidget* tab) {
    QVBoxLayout* outer = nullptr;
    QVBoxLayout* column = scrolled_column(tab, outer);
    for (const inject::FileDetail& d : result_.details) {
        if (d.status != "success" && d.status != "success_simple" && d.status != "no_changes")
            continue;
        auto* card = new QGroupBox(plain_text(q("✅ " + name_of(d.file))));
        card->setObjectName("successful_card");
        auto* rows = new QVBoxLayout(card);
        rows->setContentsMargins(10, 10, 10, 10);
        // The full path is preferred, and the bare file name is used only when the full path is
        // empty. The copy and view buttons use the same chosen path.
        const std::string path = d.full_path.empty() ? d.file : d.full_path;
        rows->addWidget(label(card, q("📁 path: " + path), ui_font(9, true), "#27ae60"));
        rows->addWidget(label(card, QString("🔧 Changes: %1").arg(d.changes), ui_font(9)));
        // Picks the status text and colour. "success" is green with plain text; the other two are
        // orange. For example, "no_changes" shows "⚪ No change" in orange.
        const bool plain = d.status == "success";
        const char* status = plain                          ? "Successful"
                             : d.status == "success_simple" ? "🛡️ successful (simple method)"
                                                            : "⚪ No change";
        auto* status_label = label(card, QString("📊 Status: %1").arg(status), ui_font(9),
                                   plain ? "#27ae60" : "#f39c12");
        status_label->setObjectName("status_label");
        rows->addWidget(status_label);
        if (d.message && !d.message->empty()) {
            rows->addWidget(label(card, q("💬 Message: " + *d.message), ui_font(8), "#7f8c8d"));
        }
        // The count of failed translations is shown only when the file has at least one.
        if (!d.failed_translations.empty()) {
            rows->addWidget(label(card,
                                  QString("⚠️ Unsuccessful translations in this file: %1")
                                      .arg(d.failed_translations.size()),
                                  ui_font(8), "#e74c3c"));
        }
        auto* actions = new QHBoxLayout;
        auto* copy_path = button(card, "copy_path_btn", "📋 Copy the path", ButtonRole::Primary, 15);
        set_secondary(copy_path);
        auto* view = button(card, "view_file_btn", "📄 View the file", ButtonRole::Info, 15);
        connect(copy_path, &QPushButton::clicked, this,
                [this, path] { _copy_to_clipboard(q(path)); });
        connect(view, &QPushButton::clicked, this, [this, path] { _open_file_explorer(path); });
        actions->addWidget(copy_path);
        actions->addWidget(view);
        actions->addStretch(1);
        rows->addLayout(actions);
        rows->addWidget(separator(card));
        column->addWidget(card);
    }
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    auto* copy_list = button(tab, "copy_file_list_btn", "📋 Copy File List", ButtonRole::Success, 0);
    auto* save =
        button(tab, "save_successful_report_btn", "💾 Save full report", ButtonRole::Info, 0);
    connect(copy_list, &QPushButton::clicked, this, &InjectionResultsWindow::_copy_successful_list);
    connect(save, &QPushButton::clicked, this, &InjectionResultsWindow::_save_successful_report);
    bottom->addWidget(copy_list);
    bottom->addWidget(save);
    bottom->addStretch(1);
    outer->addLayout(bottom);
}

void InjectionResultsWindow::_show_detailed_error_dialog(const FailedFile& failed) {
    try {
        // An empty file name is replaced with a placeholder text before base_name is taken, for
        // use in the title.
        const std::string name = reports::base_name(failed.file.empty() ? "نامشخص" : failed.file);
        // The dialog is parented to window_ and deletes itself on close, so each call opens a
        // separate dialog that frees itself. Application modality blocks the other windows while
        // it is open.
        auto* dialog = new QDialog(&window_);
        dialog->setObjectName("error_details_dialog");
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(q("Error details - " + name));
        dialog->resize(900, 700);
        dialog->setWindowModality(Qt::ApplicationModal);
        auto* column = new QVBoxLayout(dialog);
        auto* tabs = new QTabWidget(dialog);
        tabs->setObjectName("error_details_notebook");
        column->addWidget(tabs, 1);

        // Makes a read-only, word-wrapped text pane at least 15 lines tall, measured in the pane's
        // own font.
        const auto pane = [](QWidget* parent, const std::string& text) {
            auto* edit = new QTextEdit(parent);
            edit->setReadOnly(true);
            edit->setLineWrapMode(QTextEdit::WidgetWidth);
            edit->setFont(ui_font(10));
            edit->setStyleSheet("QTextEdit { background: #f8f9fa; color: #212529; }");
            edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * 15);
            edit->setPlainText(QString::fromStdString(text));
            return edit;
        };
        auto* general = new QWidget(tabs);
        auto* general_column = new QVBoxLayout(general);
        general_column->setContentsMargins(20, 20, 20, 20);
        // The general information text is built once, with the time at which the dialog is opened.
        auto* info = pane(general, reports::error_general_info_text(failed, reports::Clock::now()));
        info->setObjectName("general_info_text");
        general_column->addWidget(info, 1);
        auto* copy_info = button(general, "copy_general_info_btn", "📋 Copy of general information",
                                 ButtonRole::Info, 0);
        connect(copy_info, &QPushButton::clicked, this,
                [this, failed] { _copy_error_summary(failed); });
        general_column->addWidget(copy_info, 0, Qt::AlignLeft);
        tabs->addTab(general, "📋 General information");

        auto* solutions = new QWidget(tabs);
        auto* solutions_column = new QVBoxLayout(solutions);
        solutions_column->setContentsMargins(20, 20, 20, 20);
        solutions_column->addWidget(pane(solutions, reports::error_solutions_text()), 1);
        tabs->addTab(solutions, "💡 Solutions");

        auto* row = new QHBoxLayout;
        auto* retry =
            button(dialog, "dialog_retry_btn", "🔄 Try again", ButtonRole::Warning, 0, false);
        auto* copy = button(dialog, "dialog_copy_report_btn", "📋 Copy of full report",
                            ButtonRole::Info, 0, false);
        auto* close = button(dialog, "dialog_close_btn", "Close", ButtonRole::Info, 0);
        // The retry is started first, and only then is the dialog closed.
        connect(retry, &QPushButton::clicked, this, [this, failed, dialog] {
            _retry_failed_file(failed);
            dialog->close();
        });
        connect(copy, &QPushButton::clicked, this,
                [this, failed] { _copy_complete_error_report(failed); });
        connect(close, &QPushButton::clicked, dialog, &QDialog::close);
        add_retry_button(retry);
        // When the dialog is destroyed, its retry button is removed from retry_buttons_, so the
        // list never keeps a pointer to the deleted button.
        connect(dialog, &QObject::destroyed, this,
                [this, retry] { std::erase(retry_buttons_, retry); });
        // Applies the current writing state right away, so the new retry button starts enabled or
        // disabled like the others.
        update_retry_buttons(run_.writing());
        row->addWidget(retry);
        row->addWidget(copy);
        row->addStretch(1);
        row->addWidget(close);
        column->addLayout(row);
        dialog->show();
    } catch (const std::exception& e) {
        // Any standard exception while building the dialog is logged and also reported to the user
        // through an error message box.
        log::console(std::string("❌ Error in creating error dialog: ") + e.what());
        dialogs_.error(&window_, "Error",
                       q(std::string("Error showing error details: ") + e.what()));
    }
}

}  // namespace vantorell::gui
