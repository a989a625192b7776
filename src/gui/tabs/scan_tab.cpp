/*
 * Builds the scan tab as a scrolling page: a project selection block, an empty host for the
 * language panel, the scan action buttons and a list of tips. Choosing a folder stores it in the
 * window's project_path, shows it in the entry and recomputes the project summary under it. The
 * open button hands that same path to the dialog service. State shared with CodeProjectWindow is
 * project_path, dialogs() and the status bar.
 */
#include "gui/tabs/scan_tab.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <filesystem>

#include "core/shell/project_summary.h"
#include "core/shell/status_text.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {
namespace fs = std::filesystem;

namespace {

// Builds a note label at the 9-point UI font in the given colour; it is used for the project info
// line, the action hint and each tip.
QLabel* make_note(QWidget* parent, const QString& text, const QString& color) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui_font(9));
    set_label_color(label, color);
    return label;
}

}  // namespace

ScanTab::ScanTab(CodeProjectWindow& window) : QWidget(&window), window_(window) {
    setObjectName("scan_tab");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);

    auto* scroll = page_scroll_area(this, "scan_scroll");
    outer->addWidget(scroll);

    // The content widget is filled completely before it is handed to the scroll area at the end of
    // the constructor.
    auto* content = new QWidget(scroll);
    // With auto-fill off, the content does not paint its own background, so the scroll area's
    // background shows behind the blocks.
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    column->addWidget(build_project_block(content));
    column->addSpacing(15);

    // The language and format panel is built into this frame.
    language_panel_host = new QWidget(content);
    language_panel_host->setObjectName("language_panel_host");
    // Zero margins make a panel placed in the host line up with the blocks above and below it.
    auto* host_layout = new QVBoxLayout(language_panel_host);
    host_layout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(language_panel_host);
    column->addSpacing(20);

    column->addWidget(build_actions_block(content));
    column->addSpacing(20);
    column->addWidget(build_tips_block(content));
    column->addStretch(1);
    scroll->setWidget(content);
}

QWidget* ScanTab::build_project_block(QWidget* parent) {
    auto* box = new QGroupBox("📂 Project Selection", parent);
    box->setObjectName("project_selection");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(10);

    auto* label = new QLabel("Project path:", box);
    label->setFont(ui_font(10));
    set_char_width(label, 12);
    // In this file project_path is set only by _browse_project; text typed into this entry is
    // never read back into it.
    project_entry = new QLineEdit(box);
    project_entry->setObjectName("project_entry");
    project_entry->setFont(ui_font(10));
    auto* select_button =
        role_button(box, "select_folder_btn", "📁 Select folder", ButtonRole::Success, 15);
    auto* open_button =
        role_button(box, "open_folder_btn", "📂 Open folder", ButtonRole::Info, 15);
    connect(select_button, &QPushButton::clicked, this, &ScanTab::_browse_project);
    connect(open_button, &QPushButton::clicked, this, &ScanTab::_open_project_folder);

    // Starts as the no-project note; _update_project_info replaces its text and colour after each
    // folder choice.
    project_info = make_note(box, "📭 No project selected", "#7f8c8d");
    project_info->setObjectName("project_info");

    grid->addWidget(label, 0, 0);
    grid->addWidget(project_entry, 0, 1);
    grid->addWidget(select_button, 0, 2);
    grid->addWidget(open_button, 0, 3);
    // The info line spans all four columns of the second row, and column 1 takes all spare width
    // so the entry grows with the window.
    grid->addWidget(project_info, 1, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* ScanTab::build_actions_block(QWidget* parent) {
    auto* box = new QGroupBox("🚀 Actions", parent);
    box->setObjectName("actions");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);

    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    scan_btn = role_button(box, "scan_btn", "🔍 Start full scan", ButtonRole::Success, 25);
    scan_gui_btn = role_button(box, "scan_gui_btn", "🎨 Scan GUI only", ButtonRole::Warning, 20);
    fallback_scan_btn =
        role_button(box, "fallback_scan_btn", "🧠 Fallback Smart Scan", ButtonRole::Info, 22);
    stop_btn = role_button(box, "stop_btn", "Stop scanning", ButtonRole::Danger, 15);
    for (QPushButton* button : {scan_btn, scan_gui_btn, fallback_scan_btn, stop_btn}) {
        // Each button is made 10 pixels taller than its natural height.
        button->setMinimumHeight(button->sizeHint().height() + 10);
    }
    // Stretches at both ends keep the buttons centred, and the extra spacing sets the stop button
    // apart from the three scan buttons.
    row->addStretch(1);
    row->addWidget(scan_btn);
    row->addWidget(scan_gui_btn);
    row->addWidget(fallback_scan_btn);
    row->addSpacing(10);
    row->addWidget(stop_btn);
    row->addStretch(1);
    layout->addLayout(row);

    auto* hint = make_note(
        box, "💡 After selecting the desired project and languages, click on the button above",
        "#7f8c8d");
    layout->addWidget(hint, 0, Qt::AlignHCenter);
    return box;
}

QWidget* ScanTab::build_tips_block(QWidget* parent) {
    auto* box = new QGroupBox(plain_text("💡 Tips & Information"), parent);
    box->setObjectName("tips");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(2);
    for (const char* tip : {"✅ Large projects may take several minutes to scan",
                            "✅ You can use search to quickly find specific languages",
                            "✅ Save language profiles to use in future scans",
                            "✅ The default languages are sufficient for most projects",
                            "✅ You can select languages by category (Web, Mobile, Data, etc.)"}) {
        layout->addWidget(make_note(box, tip, "#ffffff"));
    }
    return box;
}

void ScanTab::_browse_project() {
    // An empty optional means the dialog was cancelled, and the stored path and the entry stay as
    // they were.
    const auto folder = window_.dialogs().get_existing_directory(&window_, "Select the project folder",
                                                                 QDir::homePath());
    if (!folder) return;
    // The path is stored on the window, where _update_project_info and _open_project_folder both
    // read it.
    window_.project_path = fs::path(folder->toStdString());
    project_entry->setText(*folder);
    _update_project_info();
}

void ScanTab::_update_project_info() {
    // Without a stored path there is nothing to summarise, and the note keeps its current text.
    if (!window_.project_path) return;
    const fs::path& folder = *window_.project_path;
    // The walk runs here on the UI thread; show the window as it is before it blocks.
    window_.repaint();
    try {
        // Any exception from walking the folder is shown in the note with kColorError instead of
        // propagating out of the handler.
        const auto summary = shell::summarize_project(folder);
        project_info->setText(QString::fromStdString(shell::project_summary_text(folder, summary)));
        set_label_color(project_info, shell::kColorSuccess);
    } catch (const std::exception& e) {
        project_info->setText(QString::fromStdString(shell::project_summary_error_text(e.what())));
        set_label_color(project_info, shell::kColorError);
    }
}

void ScanTab::_open_project_folder() {
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable path from throwing; such a path counts
    // as not a directory and gets the same warning as having no path.
    if (!window_.project_path || !fs::is_directory(*window_.project_path, ec)) {
        window_.dialogs().warning(&window_, "warning", "First, select a project");
        return;
    }
    const fs::path& folder = *window_.project_path;
    // open_path reports failure as an error string and success as an empty optional.
    const auto error = window_.dialogs().open_path(QString::fromStdString(folder.string()));
    if (error) {
        window_.dialogs().error(&window_, "error", "error in opening the folder: " + *error);
        return;
    }
    // Only a successful open reaches the status bar, and the message shows just the folder's name,
    // not the full path.
    window_.status_bar->set_message(
        QString::fromStdString("📁 The project folder is opened: " + shell::folder_name(folder)),
        shell::kColorSuccess);
}

}  // namespace vantorell::gui
