/*
 * Small text helpers shared by the export formats: platform line breaks, C-style quoted literals,
 * Python-style value text and path name pieces.
 */
#include "core/export/export_common.h"

namespace vantorell::exports {

std::string platform_lines(std::string text) {
    // Where the platform break is already "\n", the text is returned untouched.
    if (kLineBreak == "\n") return text;
    std::string out;
    // Reserves one sixteenth extra for the longer breaks.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            out.append(kLineBreak);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string value_text(const nlohmann::ordered_json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    // Written capitalised, as Python prints booleans.
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    // Numbers and other values are dumped compactly, with invalid UTF-8 replaced instead of
    // throwing.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string last_component(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string path_stem(std::string_view path) {
    // pathlib ignores trailing slashes when it takes the name.
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const std::string name = last_component(path);
    // "." gives "" and ".." stays "..".
    if (name == "." || name == "..") return name == "." ? std::string() : name;
    const std::size_t dot = name.rfind('.');
    // A leading dot (".bashrc") or a trailing dot ("a.") keeps the whole name; "a.tar.gz" gives
    // "a.tar".
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return name;
    return name.substr(0, dot);
}

std::string project_text(const ExportContext& context) {
    return context.project_path ? context.project_path->string() : std::string("Unknown");
}

std::string c_style_quoted(std::string_view text, QuoteEscapes escapes) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t' && escapes.tab) {
            out += "\\t";
        } else if (c == '\r' && escapes.carriage_return) {
            out += "\\r";
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace vantorell::exports
