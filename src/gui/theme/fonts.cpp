/*
 * Builds the two program fonts from ordered family lists, so each glyph falls back along the list,
 * and the code font also hints monospace for when none of its families is installed.
 */
#include "gui/theme/fonts.h"

#include <QStringList>

namespace vantorell::gui {

QFont ui_font(int point_size, bool bold) {
    QFont font;
    font.setFamilies({"Tahoma", "Liberation Sans", "Noto Sans Arabic UI", "Noto Color Emoji",
                      "DejaVu Sans"});
    font.setPointSize(point_size);
    font.setBold(bold);
    return font;
}

QFont code_font(int point_size) {
    QFont font;
    font.setFamilies({"Consolas", "Liberation Mono", "Noto Sans Arabic UI", "Noto Color Emoji",
                      "DejaVu Sans Mono"});
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(point_size);
    return font;
}

}  // namespace vantorell::gui
