/*
 * Builds the results window of one injection run from a result that it stores and never changes.
 * It holds a statistics tab, a read-only full report and a management tab, plus tabs for failed
 * and handled files only when those lists are non-empty. A member function fills each tab through
 * a common helper before the tab is added to the notebook. The window follows the run's writing
 * flag: registered retry buttons are disabled while any run writes. Retries go back to the run
 * together with the snapshot this window was given.
 */
#include "gui/injection/injection_results_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/inject/reports/injection_reports.h"
#include "gui/code_project_window.h"
#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {

namespace reports = inject::reports;

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Creates a label in the given font; an empty colour keeps the default text colour.
QLabel* label(QWidget* parent, const QString& text, const QFont& font, const QString& color = {}) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    if (!color.isEmpty()) set_label_color(l, color);
    return l;
}

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet("color: #4a5068;");
    return line;
}

// One statistics card: the title, a large bold value and a small grey subtitle, stacked and
// centred, with the title and value in the card's colour. The value label carries the object name
// stat_value.
QWidget* stat_card(QWidget* parent, const QString& title, const QString& value,
                   const QString& subtitle, const QString& color) {
    auto* card = new QFrame(parent);
    card->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(card);
    column->addWidget(label(card, title, ui_font(10), color), 0, Qt::AlignHCenter);
    auto* value_label = label(card, value, ui_font(24, true), color);
    value_label->setObjectName("stat_value");
    column->addWidget(value_label, 0, Qt::AlignHCenter);
    column->addWidget(label(card, subtitle, ui_font(8), "#7f8c8d"), 0, Qt::AlignHCenter);
    return card;
}

}  // namespace

InjectionResultsWindow::InjectionResultsWindow(CodeProjectWindow& window, InjectionRun& run,
                                               inject::InjectionRunResult result,
                                               SnapshotPtr snapshot)
    : QWidget(&window, Qt::Window),
      window_(window),
      run_(run),
      dialogs_(window.dialogs()),
      result_(std::move(result)),
      snapshot_(std::move(snapshot)) {
    setObjectName("injection_results_window");
    // Closing deletes the window together with its tabs and buttons.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Injection results");
    resize(1000, 750);
    // Draws buttons whose role property is secondary-outline as grey outlined buttons that fill
    // with grey on hover.
    setStyleSheet(
        "QPushButton[role=\"secondary-outline\"] { background-color: transparent; color: #95a5a6;"
        " border: 1px solid #95a5a6; border-radius: 4px; padding: 4px 8px; }\n"
        "QPushButton[role=\"secondary-outline\"]:hover { background-color: #95a5a6; color: "
        "#ffffff; }");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    notebook = new QTabWidget(this);
    notebook->setObjectName("injection_results_notebook");
    column->addWidget(notebook, 1);

    // Creates the tab page, lets the given member function fill it, then adds it under the title
    // passed through plain_text. The tab order follows the order of the calls below.
    const auto add_tab = [&](const char* name, const QString& title,
                             void (InjectionResultsWindow::*fill)(QWidget*)) {
        auto* tab = new QWidget(notebook);
        tab->setObjectName(name);
        (this->*fill)(tab);
        notebook->addTab(tab, plain_text(title));
    };
    add_tab("stats_tab", "📊 General statistics", &InjectionResultsWindow::_create_stats_tab);
    // The failed and successful tabs exist only for non-empty lists, and their titles carry the
    // count; three failed files give '❌ Failed Files  (3)'.
    if (!result_.failed_files.empty()) {
        add_tab("failed_files_tab",
                QString("❌ Failed Files  (%1)").arg(result_.failed_files.size()),
                &InjectionResultsWindow::_create_failed_files_tab);
    }
    if (!result_.successful_files.empty()) {
        add_tab("successful_files_tab",
                QString("✅ Successful Files  (%1)").arg(result_.successful_files.size()),
                &InjectionResultsWindow::_create_successful_files_tab);
    }
    add_tab("details_tab", "🔍 Full details", &InjectionResultsWindow::_create_details_tab);
    add_tab("manage_tab", "⚙️ Management", &InjectionResultsWindow::_create_manage_tab);

    close_btn = new QPushButton("Close", this);
    close_btn->setObjectName("results_close_btn");
    set_button_role(close_btn, ButtonRole::Info);
    connect(close_btn, &QPushButton::clicked, this, &QWidget::close);
    column->addWidget(close_btn, 0, Qt::AlignHCenter);

    // Connected before the first update, so retry buttons follow every later change of the writing
    // flag. The immediate call covers a run that was already writing when this window opened.
    connect(&run_, &InjectionRun::writing_changed, this,
            &InjectionResultsWindow::update_retry_buttons);
    update_retry_buttons(run_.writing());
}

void InjectionResultsWindow::_create_stats_tab(QWidget* tab) {
    const inject::RunSummary& s = result_.summary;
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(10);
    // The efficiency card measures files: successful files against all files, shown as a
    // percentage.
    const auto rate = reports::rate(s.successful, s.total_files);
    grid->addWidget(
        stat_card(tab, "📁 Files", QString("%1/%2").arg(s.successful).arg(s.total_files),
                  QString("Successful: %1 | Failed: %2").arg(s.successful).arg(s.failed),
                  "#3498db"),
        0, 0);
    grid->addWidget(stat_card(tab, "🔧 Changes", QString::number(s.total_changes), "Changes applied",
                              s.total_changes > 0 ? "#27ae60" : "#95a5a6"),
                    0, 1);
    grid->addWidget(
        stat_card(tab, "📝 Translations",
                  QString("%1/%2").arg(s.successful_translations).arg(s.total_translations),
                  "Injected translations", "#f39c12"),
        0, 2);
    grid->addWidget(stat_card(tab, "⚡ Efficiency", QString("%1%").arg(rate), "Success rate",
                              s.successful > 0 ? "#9b59b6" : "#e74c3c"),
                    0, 3);
    // Equal stretch gives the four cards equal widths.
    for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);

    auto* line = separator(tab);
    line->setContentsMargins(0, 20, 0, 20);
    grid->addWidget(line, 1, 0, 1, 4);

    // Both the outcome text and its colour come from the summary.
    const auto outcome = reports::outcome_line(s);
    auto* outcome_label = label(tab, q(outcome.text), ui_font(10, true), q(outcome.color));
    outcome_label->setObjectName("outcome_label");
    grid->addWidget(outcome_label, 2, 0, 1, 4, Qt::AlignHCenter);

    // Rows 0 to 2 hold the cards, the separator and the outcome line. Optional rows follow from
    // row 3, and the stretch goes on the first unused row. With failures and a running time, the
    // recommendations take row 3, the time row 4 and the stretch row 5.
    int row = 3;
    if (s.failed > 0) {
        auto* box = new QGroupBox("💡 Recommendations", tab);
        box->setObjectName("recommendations_box");
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(10, 10, 10, 10);
        inner->addWidget(label(box,
                               "To resolve injection issues:\n1. Make sure files are not locked\n"
                               "2. Check write access to files\n"
                               "3. Check backup files in the .vantorell_backups folder\n"
                               "4. See the 'Failed Files' tab for more details\n"
                               "5. Use the 'Safe Injection' method",
                               ui_font(9)));
        grid->addWidget(box, row++, 0, 1, 4);
    }
    // The running time appears only when the result carries one.
    if (result_.execution_time) {
        auto* time_label = label(
            tab, q("Running time: " + reports::seconds_text(*result_.execution_time) + " Second"),
            ui_font(9), "#7f8c8d");
        time_label->setObjectName("running_time_label");
        grid->addWidget(time_label, row++, 0, 1, 4, Qt::AlignHCenter);
    }
    grid->setRowStretch(row, 1);
}

void InjectionResultsWindow::_create_details_tab(QWidget* tab) {
    auto* column = new QVBoxLayout(tab);
    // The report is built once, with the time the tab was made. Both buttons capture this same
    // text by value, so copy and save give exactly what is displayed.
    const std::string report = reports::summary_report(result_, reports::Clock::now());
    details_text = new QPlainTextEdit(tab);
    details_text->setObjectName("details_text");
    details_text->setReadOnly(true);
    details_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    details_text->setFont(code_font(9));
    details_text->setStyleSheet("QPlainTextEdit { background: #1e1e1e; color: #d4d4d4; }");
    details_text->setPlainText(q(report));
    column->addWidget(details_text, 1);

    auto* row = new QHBoxLayout;
    auto* copy_btn = new QPushButton("Copy to Clipboard", tab);
    copy_btn->setObjectName("copy_details_btn");
    set_button_role(copy_btn, ButtonRole::Success);
    auto* save_btn = new QPushButton("💾 Save report", tab);
    save_btn->setObjectName("save_details_btn");
    set_button_role(save_btn, ButtonRole::Info);
    connect(copy_btn, &QPushButton::clicked, this,
            [this, report] { _copy_to_clipboard(q(report)); });
    connect(save_btn, &QPushButton::clicked, this,
            [this, report] { _save_detailed_report(report); });
    row->addWidget(copy_btn);
    row->addWidget(save_btn);
    row->addStretch(1);
    column->addLayout(row);
}

void InjectionResultsWindow::_create_manage_tab(QWidget* tab) {
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(label(tab, "⚙️ Management operations", ui_font(12, true)));
    // Each management button is described by its name, caption, role and member slot, so adding an
    // action means adding one entry.
    struct Action {
        const char* name;
        const char* caption;
        ButtonRole role;
        void (InjectionResultsWindow::*slot)();
    };
    const Action actions[] = {
        {"clear_backups_btn", "🗑️ Delete backups", ButtonRole::Danger,
         &InjectionResultsWindow::_clear_backups},
        {"injection_stats_btn", "📊 Show injection statistics", ButtonRole::Info,
         &InjectionResultsWindow::_show_injection_stats},
        {"validate_all_btn", "Validation of translations", ButtonRole::Warning,
         &InjectionResultsWindow::_validate_all_translations},
        {"save_all_reports_btn", "💾 Save all reports", ButtonRole::Success,
         &InjectionResultsWindow::_save_all_reports},
    };
    // Every button gets the same character width and is aligned left, which gives a column of
    // equal buttons.
    for (const Action& a : actions) {
        auto* button = new QPushButton(plain_text(a.caption), tab);
        button->setObjectName(a.name);
        set_button_role(button, a.role);
        set_char_width(button, 25);
        connect(button, &QPushButton::clicked, this, a.slot);
        column->addWidget(button, 0, Qt::AlignLeft);
        column->addSpacing(5);
    }
    column->addSpacing(20);
    column->addWidget(separator(tab));
    column->addSpacing(20);
    column->addWidget(label(tab, "📊 System information", ui_font(11, true)));

    const inject::RunSummary& s = result_.summary;
    // Unlike the efficiency card, this success rate counts translations, not files.
    const QString rows[][2] = {
        {"Total number of translations:", QString::number(s.total_translations)},
        {"Number of project files:", QString::number(s.total_files)},
        {"Number of valid translations:", QString::number(s.successful_translations)},
        {"Success rate:",
         QString("%1%").arg(reports::rate(s.successful_translations, s.total_translations))},
    };
    auto* grid = new QGridLayout;
    int r = 0;
    for (const auto& row : rows) {
        auto* name = label(tab, row[0], ui_font(9));
        set_char_width(name, 20);
        auto* value = label(tab, row[1], ui_font(9, true), "#3498db");
        // Value labels are named system_value_0 to system_value_3 in row order.
        value->setObjectName(QString("system_value_%1").arg(r));
        grid->addWidget(name, r, 0);
        grid->addWidget(value, r, 1);
        ++r;
    }
    // The empty third column takes all spare width, which keeps names and values packed on the
    // left.
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch(1);
}

// The list only keeps pointers, so that update_retry_buttons can reach each registered button.
void InjectionResultsWindow::add_retry_button(QPushButton* button) {
    retry_buttons_.push_back(button);
}

// While a run writes, every registered retry button is disabled and shows the busy notice as its
// tooltip; once the flag clears, the buttons are enabled again and the tooltip is removed.
void InjectionResultsWindow::update_retry_buttons(bool writing) {
    for (QPushButton* b : retry_buttons_) {
        b->setEnabled(!writing);
        b->setToolTip(writing ? InjectionRun::busy_notice() : QString());
    }
}

// Retries go through the run, which refuses them while it is busy. They use this window's snapshot
// rather than the current scan.
void InjectionResultsWindow::_retry_failed_file(const inject::FailedFile& failed) {
    run_._retry_failed_file(failed, snapshot_);
}

void InjectionResultsWindow::_retry_all_failed() {
    run_._retry_all_failed(result_.failed_files, snapshot_);
}

}  // namespace vantorell::gui
