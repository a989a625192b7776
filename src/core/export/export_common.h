#pragma once
// What every export format shares: the moment and project of an export, the rendered file, and
// the small text rules (ids, lines, file names, line breaks) the files are made of.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/time_stamp.h"

namespace vantorell::exports {

struct ExportContext {
    text::Clock::time_point now = text::Clock::now();
    // The folder chosen with the folder dialog; none before one was chosen.
    std::optional<std::filesystem::path> project_path;
};

// A whole file, built in memory before anything is written.
struct Rendered {
    std::string text;
    std::size_t count = 0;  // the entries the success message counts
    std::string error;      // set when the file cannot be built; nothing is written then
    bool ok() const { return error.empty(); }
};

// Text files use the platform's line break; CSV rows always end with CR LF.
#ifdef _WIN32
inline constexpr std::string_view kLineBreak = "\r\n";
#else
inline constexpr std::string_view kLineBreak = "\n";
#endif
inline constexpr std::string_view kCsvRowEnd = "\r\n";

// Turns the "\n" of a text built in memory into the platform's line break.
std::string platform_lines(std::string text);

// A double-quoted literal with backslash escapes for the backslash, the quote and LF; tabs and CR
// are escaped too when the format asks for it.
struct QuoteEscapes {
    bool tab = false;
    bool carriage_return = false;
};
std::string c_style_quoted(std::string_view text, QuoteEscapes escapes);

// An id or line as Python's str() writes it; null (absent) gives "".
std::string value_text(const nlohmann::ordered_json& value);
// The last component of a path text, as os.path.basename gives it ("" for "a/").
std::string last_component(std::string_view path);
// The file name without its last extension, as pathlib's stem gives it.
std::string path_stem(std::string_view path);
// The project's path as text, "Unknown" before a folder was chosen.
std::string project_text(const ExportContext& context);

}  // namespace vantorell::exports
