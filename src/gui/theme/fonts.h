#pragma once
// Fonts of the program. Tahoma is rarely installed on Linux; the Latin face that stands in for it
// has no emoji glyphs, so emoji fall through to the colour emoji font instead of grey outline
// glyphs, and Persian falls through to a face that shapes it. Nothing after the emoji font is
// reached for digits or "*", which that font also draws.

#include <QFont>

namespace vantorell::gui {

QFont ui_font(int point_size, bool bold = false);
QFont code_font(int point_size);

}  // namespace vantorell::gui
