#pragma once
// Small helpers that give widgets the look the program uses everywhere.

#include <QString>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace vantorell::gui {

enum class ButtonRole { Primary, Success, Info, Warning, Danger };

// Colours a button by role, plain or outlined (the stylesheet reads the "role" property).
void set_button_role(QAbstractButton* button, ButtonRole role, bool outline = true);
// A button with an object name and a role (outlined), at least `chars` characters wide when given.
QPushButton* role_button(QWidget* parent, const char* object_name, const QString& text,
                         ButtonRole role, int chars = 0);
// A frameless scroll area for a tab page; its content follows the page's width.
QScrollArea* page_scroll_area(QWidget* parent, const char* object_name);
// Makes a widget at least `chars` average characters wide.
void set_char_width(QWidget* widget, int chars);
// Buttons, group boxes and tabs read "&" as a keyboard mnemonic; this keeps it a plain "&".
QString plain_text(const QString& text);
// Sets a label's text colour.
void set_label_color(QLabel* label, const QString& color);

}  // namespace vantorell::gui
