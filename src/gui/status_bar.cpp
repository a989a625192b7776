/*
 * Builds the status strip as a two-row grid and turns shell::StatusUpdate values into label text,
 * colours and a progress position. Both update_status and reset_status_bar route the message
 * through set_message, so each message they show is also emitted through message_changed.
 * set_progress keeps the unscaled value in progress_, while the bar holds it in tenths. All
 * wording comes from the shell status helpers, and exceptions in either update path are logged to
 * the console instead of reaching the caller.
 */
#include "gui/status_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <cmath>
#include <exception>

#include "core/log/console.h"
#include "core/shell/status_text.h"
#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {
namespace {

// The bar counts in tenths so fractional progress (42.7) is kept.
constexpr int kProgressScale = 10;

// Creates a label owned by parent with the given object name, UI font size and text colour, so
// every strip label is set up the same way.
QLabel* make_label(QWidget* parent, const char* object_name, const QString& text, int point_size,
                   const QString& color) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(object_name);
    label->setFont(ui_font(point_size));
    set_label_color(label, color);
    return label;
}

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName("status_bar");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 10, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);

    status_label = make_label(this, "status_label", shell::kStatusReady, 9, shell::kColorSuccess);
    file_counter = make_label(this, "file_counter", shell::kFilesZero, 8, "#7f8c8d");
    string_counter = make_label(this, "string_counter", shell::kFieldsZero, 8, "#7f8c8d");

    auto* bar_box = new QWidget(this);
    auto* bar_row = new QHBoxLayout(bar_box);
    bar_row->setContentsMargins(0, 0, 0, 0);
    bar_row->setSpacing(5);
    scan_progress = new QProgressBar(bar_box);
    scan_progress->setObjectName("scan_progress");
    // The range runs from 0 to 1000, so a value like 42.7 percent lands at 427 instead of being
    // rounded to a whole percent.
    scan_progress->setRange(0, 100 * kProgressScale);
    scan_progress->setValue(0);
    scan_progress->setTextVisible(false);
    scan_progress->setFixedWidth(150);
    progress_percent =
        make_label(bar_box, "progress_percent", shell::kPercentInitial, 8, shell::kColorInfo);
    set_char_width(progress_percent, 4);
    bar_row->addWidget(scan_progress);
    bar_row->addWidget(progress_percent);

    current_file_label = make_label(this, "current_file_label", {}, 8, "#95a5a6");
    current_file_label->setMaximumWidth(400);
    current_language_label = make_label(this, "current_language_label", {}, 8, "#e74c3c");
    current_language_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grid->addWidget(status_label, 0, 0, Qt::AlignLeft);
    grid->addWidget(file_counter, 0, 1);
    grid->addWidget(string_counter, 0, 2);
    grid->addWidget(bar_box, 0, 3);
    // In row 1 the current file spans the first three columns, under the message and both
    // counters. Column 0 takes all spare width through its stretch.
    grid->addWidget(current_file_label, 1, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(current_language_label, 1, 3, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
}

// Keeps the caller's value unscaled for progress_value and gives the bar the rounded scaled value:
// 42.74 becomes 427.4, which rounds to 427.
void StatusBar::set_progress(double value) {
    progress_ = value;
    scan_progress->setValue(static_cast<int>(std::lround(value * kProgressScale)));
}

void StatusBar::set_message(const QString& text, const QString& color) {
    status_label->setText(text);
    set_label_color(status_label, color);
    emit message_changed(text);
}

// The counters and progress change only when their optional is set, so a message-only update
// leaves them as they were. The file and language labels are rewritten on every call. If a helper
// throws partway, fields already set stay set and the rest keep their old text.
void StatusBar::update_status(const StatusUpdate& u) {
    try {
        set_message(QString::fromStdString(shell::scan_type_prefix(u.scan_type) + u.message),
                    QString::fromStdString(u.color));
        if (u.total_files) {
            file_counter->setText(QString::fromStdString(shell::files_counter_text(*u.total_files)));
        }
        if (u.total_strings) {
            string_counter->setText(QString::fromStdString(
                shell::strings_counter_text(*u.total_strings, u.scan_type)));
        }
        if (u.progress) {
            // The bar gets the clamped value, but the percentage label is built from the raw one.
            // repaint draws the bar at once instead of waiting for the event loop.
            set_progress(shell::clamp_progress(*u.progress));
            progress_percent->setText(QString::fromStdString(shell::percent_text(*u.progress)));
            scan_progress->repaint();
        }
        current_file_label->setText(
            QString::fromStdString(shell::current_file_text(u.current_file)));
        current_language_label->setText(
            QString::fromStdString(shell::current_language_text(u.current_language)));
    } catch (const std::exception& e) {
        log::console(std::string("❌ Error in update_status: ") + e.what());
    }
}

// Restores the idle message, zero counters, an empty bar and blank file and language labels.
// progress_ also goes back to 0 through set_progress.
void StatusBar::reset_status_bar() {
    try {
        set_message(shell::kStatusIdle, shell::kColorSuccess);
        file_counter->setText(shell::kFilesZero);
        string_counter->setText(shell::kFieldsZero);
        set_progress(0);
        scan_progress->repaint();
        progress_percent->setText(shell::kPercentIdle);
        current_file_label->clear();
        current_language_label->clear();
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ error in resetting Status: ") + e.what());
    }
}

}  // namespace vantorell::gui
