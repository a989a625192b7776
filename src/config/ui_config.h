#pragma once
// Look and size settings of the main window.

#include <string>
#include <utility>

namespace vantorell::config {

enum class Theme { Light, Dark, Blue, Green };
std::string theme_value(Theme theme);  // "light", "dark", "blue", "green"

struct FontSpec {
    std::string family;
    int size = 10;
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct UIConfig {
    std::string WINDOW_TITLE = "Deza rariziv azuravu - Vantorell";
    Size WINDOW_SIZE{1000, 600};
    Size WINDOW_MIN_SIZE{900, 600};
    std::pair<bool, bool> WINDOW_RESIZABLE{true, true};
    std::string WINDOW_BG_COLOR = "#f5f6fa";
    Theme CURRENT_THEME = Theme::Dark;

    // "title", "heading", "normal", "small", "code"; anything else gives "normal".
    FontSpec get_font(const std::string& font_type = "normal") const;
    // "small", "normal", "large", "xlarge" as (font size, height); anything else gives "normal".
    std::pair<int, int> get_button_size(const std::string& size_type = "normal") const;
    // "small" 5, "normal" 10, "large" 15, "xlarge" 20; anything else 10.
    int get_padding(const std::string& padding_type = "normal") const;
    // Other sizes by name ("border_radius", "button_height", ...); 0 when unknown.
    int get_size(const std::string& name) const;
    void set_theme(Theme theme);
};

// The program's one configuration.
UIConfig& ui_config();

}  // namespace vantorell::config
