#pragma once
// The process-wide look: Fusion with a dark palette and one stylesheet, chosen from the
// program's own set of dark themes.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vantorell::gui {

class ThemeManager {
public:
    // The one instance; the first call prints "🎨 ThemeManager created".
    static ThemeManager& instance();

    // Dark themes in order of preference.
    static const QStringList& dark_themes();

    // Chooses the first dark theme that is offered and can be activated and gives `root`, when
    // given, the dark background.
    void initialize_theme(QWidget* root = nullptr);
    // Gives a window the dark background; errors are ignored.
    void apply_to_window(QWidget* window) const;

    // Themes that can be activated. Defaults to every dark theme; tests narrow it.
    QStringList offered_themes() const { return offered_; }
    void set_offered_themes(const QStringList& names) { offered_ = names; }
    // Activates a theme of the offered set; false when it is not offered.
    bool activate(const QString& name);
    // The theme in use, "default" before any was activated.
    QString theme_in_use() const { return in_use_; }

    QString current_theme = "darkly";
    QString dark_bg = "#1a1a2e";

private:
    ThemeManager();
    QStringList offered_;
    QString in_use_ = "default";
};

}  // namespace vantorell::gui
