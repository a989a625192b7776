/*
 * Shows a centred grey placeholder label, at the 10-point UI font, as the entire body of a tab
 * whose workflows are not available yet.
 */
#include "gui/tabs/pending_tab.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {

PendingTab::PendingTab(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("This tab is not available in this version yet.", this);
    label->setFont(ui_font(10));
    set_label_color(label, "#7f8c8d");
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

}  // namespace vantorell::gui
