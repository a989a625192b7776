/*
 * Small widget helpers. The role names written by set_button_role match the selectors that
 * build_stylesheet generates, and widths are set as minimum sizes from the widget's font.
 */
#include "gui/theme/widget_style.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

namespace vantorell::gui {

// The style is unpolished and polished again so the stylesheet reads the new "role" property.
// Without this, a button whose role changes after it is styled keeps its old look.
void set_button_role(QAbstractButton* button, ButtonRole role, bool outline) {
    QString name;
    switch (role) {
        case ButtonRole::Primary: name = "primary"; break;
        case ButtonRole::Success: name = "success"; break;
        case ButtonRole::Info: name = "info"; break;
        case ButtonRole::Warning: name = "warning"; break;
        case ButtonRole::Danger: name = "danger"; break;
    }
    if (outline) name += "-outline";
    button->setProperty("role", name);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

// A chars value of zero or less leaves the width alone.
QPushButton* role_button(QWidget* parent, const char* object_name, const QString& text,
                         ButtonRole role, int chars) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(object_name);
    set_button_role(button, role);
    if (chars > 0) set_char_width(button, chars);
    return button;
}

// With the viewport not filling its background, the page behind the scroll area shows through.
QScrollArea* page_scroll_area(QWidget* parent, const char* object_name) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(object_name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// The width is measured once with the widget's current font, so a later font change does not
// resize it. For example, a zero 8 px wide times 18 gives a 144 px minimum.
void set_char_width(QWidget* widget, int chars) {
    // Widths are given in characters the size of a digit zero.
    const QFontMetrics metrics(widget->font());
    widget->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('0')) * chars);
}

// Each "&" is doubled, so "A&B" becomes "A&&B" and shows as a literal ampersand.
QString plain_text(const QString& text) {
    QString escaped = text;
    return escaped.replace('&', QStringLiteral("&&"));
}

void set_label_color(QLabel* label, const QString& color) {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
}

}  // namespace vantorell::gui
