/*
 * Answers font, padding, size and button-size questions from fixed name tables, giving a default
 * for an unknown name. ui_config() hands out one shared UIConfig whose theme set_theme changes.
 * The tables are function-local statics, built on first use and read-only afterwards.
 */
#include "config/ui_config.h"

#include "core/log/console.h"
#include <map>

namespace vantorell::config {
namespace {

// A function-local static is initialised once, on the first call, even when threads race to it.
const std::map<std::string, FontSpec>& fonts() {
    static const std::map<std::string, FontSpec> table = {
        {"title", {"Tahoma", 14, true}},   {"heading", {"Tahoma", 12, true}},
        {"normal", {"Tahoma", 10, false}}, {"small", {"Tahoma", 9, false}},
        {"code", {"Consolas", 10, false}},
    };
    return table;
}

const std::map<std::string, int>& sizes() {
    static const std::map<std::string, int> table = {
        {"padding_small", 5},  {"padding_normal", 10}, {"padding_large", 15},
        {"padding_xlarge", 20}, {"border_radius", 6},  {"button_height", 32},
        {"entry_height", 32},   {"treeview_row_height", 25},
    };
    return table;
}

// Each pair is (font size, height), as get_button_size returns it.
const std::map<std::string, std::pair<int, int>>& button_sizes() {
    static const std::map<std::string, std::pair<int, int>> table = {
        {"small", {8, 26}}, {"normal", {10, 32}}, {"large", {12, 38}}, {"xlarge", {14, 44}}};
    return table;
}

}  // namespace

std::string theme_value(Theme theme) {
    switch (theme) {
        case Theme::Light: return "light";
        case Theme::Dark: return "dark";
        case Theme::Blue: return "blue";
        case Theme::Green: return "green";
    }
    // Reached only when theme holds a value outside the four enumerators, such as one cast from an
    // integer.
    return "dark";
}

FontSpec UIConfig::get_font(const std::string& font_type) const {
    const auto it = fonts().find(font_type);
    // The fallback key "normal" is in the table, so at() here does not throw.
    return it != fonts().end() ? it->second : fonts().at("normal");
}

std::pair<int, int> UIConfig::get_button_size(const std::string& size_type) const {
    const auto it = button_sizes().find(size_type);
    return it != button_sizes().end() ? it->second : button_sizes().at("normal");
}

int UIConfig::get_padding(const std::string& padding_type) const {
    // Adds the prefix itself, so "large" finds "padding_large" (15); get_size takes full names
    // such as "padding_large" instead.
    const auto it = sizes().find("padding_" + padding_type);
    return it != sizes().end() ? it->second : 10;
}

int UIConfig::get_size(const std::string& name) const {
    const auto it = sizes().find(name);
    return it != sizes().end() ? it->second : 0;
}

void UIConfig::set_theme(Theme theme) {
    // Only stores the theme and logs the change; nothing in this code restyles widgets.
    CURRENT_THEME = theme;
    log::console("✅ Theme changed to: " + theme_value(theme));
}

UIConfig& ui_config() {
    // Constructed on the first call and shared by every caller after it.
    static UIConfig instance;
    return instance;
}

}  // namespace vantorell::config
