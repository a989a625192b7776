#pragma once
// Fonts of the program. The family list puts the colour emoji font right after the text fonts,
// so emoji are drawn in colour and Persian text in a face that shapes it.

#include <QFont>

namespace vantorell::gui {

QFont ui_font(int point_size, bool bold = false);
QFont code_font(int point_size);

}  // namespace vantorell::gui
