#pragma once
// Colours of each dark theme and the stylesheet built from them.

#include <QString>
#include <optional>

namespace vantorell::gui {

struct ThemeColors {
    QString bg;         // window and frame background
    QString surface;    // inputs, lists, panes
    QString border;
    QString fg;
    QString muted_fg;
    QString primary;
    QString success;
    QString info;
    QString warning;
    QString danger;
};

std::optional<ThemeColors> theme_colors(const QString& name);
QString build_stylesheet(const ThemeColors& colors);

}  // namespace vantorell::gui
