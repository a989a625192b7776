/*
 * Maps each of the four theme names to a ThemeColors, with nullopt for any other name, which
 * ThemeManager::activate treats as failure. It also turns one ThemeColors into the application
 * stylesheet, including colour rules for the button roles that set_button_role writes.
 */
#include "gui/theme/theme_palette.h"

namespace vantorell::gui {

// Each initializer follows ThemeColors' field order: bg, surface, border, fg, muted_fg, primary,
// success, info, warning, danger. Darkly's "#1a1a2e" is therefore its bg.
std::optional<ThemeColors> theme_colors(const QString& name) {
    if (name == "darkly") {
        return ThemeColors{"#1a1a2e", "#2f2f2f", "#444444", "#ffffff", "#adb5bd", "#375a7f",
                           "#00bc8c", "#3498db", "#f39c12", "#e74c3c"};
    }
    if (name == "vapor") {
        return ThemeColors{"#1a0933", "#30115e", "#6e40c9", "#32fbe2", "#b0a5c8", "#6e40c9",
                           "#3cf281", "#1ba2f6", "#ffc107", "#ea39b8"};
    }
    if (name == "cyborg") {
        return ThemeColors{"#060606", "#191919", "#333333", "#ffffff", "#888888", "#2a9fd6",
                           "#77b300", "#9933cc", "#ff8800", "#cc0000"};
    }
    if (name == "superhero") {
        return ThemeColors{"#2b3e50", "#32465a", "#4e5d6c", "#ffffff", "#abb6c2", "#4c9be8",
                           "#5cb85c", "#5bc0de", "#ffc107", "#d9534f"};
    }
    return std::nullopt;
}

namespace {

// Plain and outline button rules for one role, selected by the "role" property.
QString button_role_rules(const QString& role, const QString& color, const QString& on_color) {
    // The markers are %1 role, %2 colour and %3 on-colour. A plain button is filled with the
    // colour, and hovering only changes its border to the on-colour. An outline button is
    // transparent with coloured text and border, and fills when hovered or pressed. For example,
    // "danger" yields selectors for role="danger" and role="danger-outline", the two names
    // set_button_role can write.
    return QStringLiteral(
               "QPushButton[role=\"%1\"] { background-color: %2; color: %3; border: 1px solid %2; }\n"
               "QPushButton[role=\"%1\"]:hover { background-color: %2; border-color: %3; }\n"
               "QPushButton[role=\"%1-outline\"] { background-color: transparent; color: %2;"
               " border: 1px solid %2; }\n"
               "QPushButton[role=\"%1-outline\"]:hover, QPushButton[role=\"%1-outline\"]:pressed {"
               " background-color: %2; color: %3; }\n")
        .arg(role, color, on_color);
}

}  // namespace

QString build_stylesheet(const ThemeColors& c) {
    // Placeholder map: %1 fg, %2 surface, %3 border, %4 primary, %5 bg, %6 muted_fg, %7 success.
    // So inputs and lists sit on surface, a selected tab is primary, progress chunks are success,
    // and plain and disabled buttons fall back to bg and muted_fg.
    QString css = QStringLiteral(
                      "QWidget { color: %1; }\n"
                      "QToolTip { color: %1; background-color: %2; border: 1px solid %3; }\n"
                      "QGroupBox { border: 1px solid %3; border-radius: 4px; margin-top: 14px;"
                      " padding-top: 8px; }\n"
                      "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }\n"
                      "QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QListView,"
                      " QTreeView, QTableView { background-color: %2; color: %1;"
                      " border: 1px solid %3; border-radius: 3px; selection-background-color: %4; }\n"
                      "QLineEdit { padding: 4px; }\n"
                      "QTabWidget::pane { border: 1px solid %3; top: -1px; }\n"
                      "QTabBar::tab { background-color: %5; color: %6; padding: 6px 14px;"
                      " border: 1px solid %3; border-bottom: none; margin-right: 2px; }\n"
                      "QTabBar::tab:selected { background-color: %4; color: %1; }\n"
                      "QTabBar::tab:hover { color: %1; }\n"
                      "QScrollArea { background: transparent; border: none; }\n"
                      "QProgressBar { background-color: %2; border: 1px solid %3; border-radius: 3px;"
                      " max-height: 14px; }\n"
                      "QProgressBar::chunk { background-color: %7; }\n"
                      "QPushButton { padding: 5px 12px; border-radius: 4px; background-color: %5;"
                      " border: 1px solid %3; }\n"
                      "QPushButton:disabled { color: %6; border-color: %3; background-color: transparent; }\n"
                      "QHeaderView::section { background-color: %5; color: %1; border: 1px solid %3;"
                      " padding: 4px; }\n")
                      .arg(c.fg, c.surface, c.border, c.primary, c.bg, c.muted_fg, c.success);
    // Appended after the generic QPushButton rule. The role attribute selectors are more specific,
    // so a button with a role takes these colours instead. The on-colour is white for all five
    // roles.
    css += button_role_rules("primary", c.primary, "#ffffff");
    css += button_role_rules("success", c.success, "#ffffff");
    css += button_role_rules("info", c.info, "#ffffff");
    css += button_role_rules("warning", c.warning, "#ffffff");
    css += button_role_rules("danger", c.danger, "#ffffff");
    return css;
}

}  // namespace vantorell::gui
