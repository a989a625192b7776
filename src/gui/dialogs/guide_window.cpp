/*
 * Builds the non-modal Guide dialog: a read-only, word-wrapped text pane filled from
 * shell::guide_text(), above a centred Close button. The dialog deletes itself when closed, so
 * each opening is a fresh instance that no owner has to free.
 */
#include "gui/dialogs/guide_window.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/shell/guide_text.h"
#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {

GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("guide_window");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(shell::kGuideWindowTitle);
    resize(600, 500);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);

    auto* pane = new QTextEdit(this);
    pane->setObjectName("guide_text");
    pane->setFont(ui_font(10));
    pane->setLineWrapMode(QTextEdit::WidgetWidth);
    pane->setStyleSheet("QTextEdit { background-color: #ffffff; color: #000000; }");
    pane->setPlainText(QString::fromStdString(shell::guide_text()));
    pane->setReadOnly(true);
    // Stretch factor 1 gives the text pane all the extra height, while the Close button keeps its
    // natural size.
    layout->addWidget(pane, 1);

    auto* close_button = new QPushButton("Close", this);
    close_button->setObjectName("guide_close");
    set_button_role(close_button, ButtonRole::Info);
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close_button, 0, Qt::AlignHCenter);
}

}  // namespace vantorell::gui
