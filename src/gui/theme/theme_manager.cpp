/*
 * Holds the one process-wide ThemeManager, which turns a named dark theme into the Fusion style,
 * an application palette, the UI font and a stylesheet from build_stylesheet. activate applies a
 * theme only when it is in offered_ and theme_colors knows its name. initialize_theme tries
 * dark_themes in order and stops at the first one that activates.
 */
#include "gui/theme/theme_manager.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

#include "core/log/console.h"
#include "gui/theme/fonts.h"
#include "gui/theme/theme_palette.h"

namespace vantorell::gui {

ThemeManager& ThemeManager::instance() {
    // A function-local static, built once on the first call; the language makes that first
    // construction thread-safe.
    static ThemeManager manager;
    return manager;
}

ThemeManager::ThemeManager() : offered_(dark_themes()) { log::console("🎨 ThemeManager created"); }

const QStringList& ThemeManager::dark_themes() {
    static const QStringList names = {"darkly", "vapor", "cyborg", "superhero"};
    return names;
}

// Returns false before changing anything when the name is not offered or has no colours. On
// success the style, palette, font and stylesheet are replaced for the whole application.
bool ThemeManager::activate(const QString& name) {
    if (!offered_.contains(name)) return false;
    const auto colors = theme_colors(name);
    if (!colors) return false;

    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(colors->bg));
    palette.setColor(QPalette::WindowText, QColor(colors->fg));
    palette.setColor(QPalette::Base, QColor(colors->surface));
    palette.setColor(QPalette::AlternateBase, QColor(colors->bg));
    palette.setColor(QPalette::Text, QColor(colors->fg));
    palette.setColor(QPalette::Button, QColor(colors->bg));
    palette.setColor(QPalette::ButtonText, QColor(colors->fg));
    palette.setColor(QPalette::Highlight, QColor(colors->primary));
    palette.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    palette.setColor(QPalette::ToolTipBase, QColor(colors->surface));
    palette.setColor(QPalette::ToolTipText, QColor(colors->fg));
    palette.setColor(QPalette::PlaceholderText, QColor(colors->muted_fg));
    // The disabled group gets muted_fg for text, button text and window text, so disabled widgets
    // read dimmer than enabled ones.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(colors->muted_fg));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(colors->muted_fg));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(colors->muted_fg));
    QApplication::setPalette(palette);
    QApplication::setFont(ui_font(10));
    qApp->setStyleSheet(build_stylesheet(*colors));
    // Only a successful activation changes in_use_.
    in_use_ = name;
    return true;
}

void ThemeManager::initialize_theme(QWidget* root) {
    for (const QString& name : dark_themes()) {
        if (activate(name)) {
            // current_theme changes only here. If no theme activates, it stays "darkly" while
            // in_use_ stays "default".
            current_theme = name;
            log::console("✅ Theme set to " + name.toStdString());
            break;
        }
    }
    if (root) apply_to_window(root);
}

// Uses dark_bg, not the active theme's bg. setAutoFillBackground is needed for the widget to paint
// its palette's Window colour at all.
void ThemeManager::apply_to_window(QWidget* window) const {
    if (!window) return;
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(dark_bg));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

}  // namespace vantorell::gui
