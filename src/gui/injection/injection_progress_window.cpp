/*
 * Builds a fixed-size tool window that deletes itself on close and holds a heading, an endless
 * progress bar, a message line and a grey detail line. It shows itself as soon as it is built.
 * Callers change the two text lines through update_message, and closing the window deletes it.
 */
#include "gui/injection/injection_progress_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {

InjectionProgressWindow::InjectionProgressWindow(QWidget* main_window)
    : QWidget(main_window, Qt::Dialog) {
    setObjectName("injection_progress_window");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Injecting...");
    setFixedSize(400, 180);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    auto* heading = new QLabel("⏳ Injecting translations...", this);
    heading->setFont(ui_font(12, true));
    heading->setAlignment(Qt::AlignCenter);
    column->addSpacing(20);
    column->addWidget(heading);
    column->addSpacing(20);

    bar = new QProgressBar(this);
    bar->setObjectName("injection_progress_bar");
    bar->setRange(0, 0);  // endless: the runs report no share done
    bar->setTextVisible(false);
    bar->setFixedWidth(300);
    column->addWidget(bar, 0, Qt::AlignHCenter);

    message_label = new QLabel("Preparation...", this);
    message_label->setObjectName("injection_progress_message");
    message_label->setFont(ui_font(9));
    message_label->setAlignment(Qt::AlignCenter);
    column->addWidget(message_label);

    detail_label = new QLabel(this);
    detail_label->setObjectName("injection_progress_detail");
    detail_label->setFont(ui_font(8));
    detail_label->setAlignment(Qt::AlignCenter);
    set_label_color(detail_label, "#7f8c8d");
    column->addWidget(detail_label);
    column->addStretch(1);

    // Shown and painted at once from the constructor, so the window is already visible before the
    // caller starts its work and the constructor returns.
    show();
    repaint();
}

void InjectionProgressWindow::update_message(const QString& message, const QString& detail) {
    message_label->setText(message);
    // An empty detail keeps the detail text already shown; it does not clear it.
    if (!detail.isEmpty()) detail_label->setText(detail);
    repaint();
}

}  // namespace vantorell::gui
