/*
 * Builds the text of the context pane from a file's lines. It gives either a window of lines
 * around a requested line, or the enclosing block, found by scanning upward for a block-opening
 * keyword and then downward by indentation. text_lines splits normalized text into lines, and both
 * builders index them by 1-based line numbers. numbered marks the requested line with ">>> " and
 * pads the number of every other line. The file-level entry points read the file leniently and
 * turn a missing file or a thrown exception into a message string; get_function_context falls back
 * to a ten-line window when block finding throws.
 */
#include "core/workspace/code_context.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "core/io/source_text.h"
#include "core/text/py_text.h"

namespace vantorell::workspace {
namespace fs = std::filesystem;

namespace {

std::string expand_tabs(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        // Each tab becomes exactly four spaces whatever its column, so a tab after text does not
        // line up to a tab stop.
        if (c == '\t') {
            out += "    ";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string numbered(long number, long requested, const std::string& line) {
    if (number == requested) return ">>> " + expand_tabs(line);
    std::array<char, 32> prefix{};
    std::snprintf(prefix.data(), prefix.size(), "%4ld: ", number);
    return prefix.data() + expand_tabs(line);
}

std::string out_of_range(long line) { return "خط " + std::to_string(line) + " Out of file range"; }

bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool opens_block(const std::string& line) {
    static constexpr std::array<std::string_view, 12> kOpeners = {
        "def ", "class ", "async def ", "if ", "for ", "while ", "try:", "except ", "with ",
        "match ", "case ", "@"};
    // Stripping first lets indented openers, such as a nested def or an if inside a loop, count.
    // The trailing space in most prefixes keeps a name like "define" from matching "def ", while
    // "try:" and "@" need no space.
    const std::string stripped = text::py_strip(line);
    return std::any_of(kOpeners.begin(), kOpeners.end(),
                       [&](std::string_view opener) { return starts_with(stripped, opener); });
}

// Leading white space, in characters.
std::size_t indentation(const std::string& line) {
    const std::string rest = text::py_lstrip(line);
    return line.size() - rest.size();  // white space here is single-byte in source files
}

}  // namespace

std::vector<std::string> text_lines(const std::string& text) {
    const std::string normalized = io::normalize_newlines(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A trailing newline ends the loop without pushing another line, so "a\nb\n" gives two lines
    // and empty text gives none. Empty lines inside the text are kept, so "a\n\nb" gives three.
    while (start < normalized.size()) {
        const std::size_t nl = normalized.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(normalized.substr(start));
            break;
        }
        lines.push_back(normalized.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

std::string extended_context(const std::vector<std::string>& lines, long line, int n) {
    const long count = static_cast<long>(lines.size());
    if (line < 1 || line > count) return out_of_range(line);
    const long first = std::max(1L, line - n);
    const long last = std::min(count, line + n);
    std::string out;
    for (long i = first; i <= last; ++i) {
        if (i > first) out += "\n";
        out += numbered(i, line, lines[static_cast<std::size_t>(i - 1)]);
    }
    return out;
}

std::string function_context(const std::vector<std::string>& lines, const std::string& file_name,
                             long line) {
    const long count = static_cast<long>(lines.size());
    if (line < 1 || line > count) return out_of_range(line);
    long start = line;
    // The search starts at the requested line itself, so a line that opens a block is its own
    // start. When no opener lies above, start stays at the requested line.
    for (long i = line; i >= 1; --i) {
        if (opens_block(lines[static_cast<std::size_t>(i - 1)])) {
            start = i;
            break;
        }
    }
    // The block ends before the first later non-blank line indented no deeper than the opener.
    // Lines that start a comment or a triple-quoted string are passed over, so a dedented comment
    // does not cut the block.
    const std::size_t base = indentation(lines[static_cast<std::size_t>(start - 1)]);
    long end = count;
    for (long i = start + 1; i <= count; ++i) {
        const std::string& text = lines[static_cast<std::size_t>(i - 1)];
        const std::string stripped = text::py_strip(text);
        if (stripped.empty()) continue;
        if (indentation(text) <= base && !starts_with(stripped, "#") &&
            !starts_with(stripped, "\"\"\"") && !starts_with(stripped, "'''")) {
            end = i - 1;
            break;
        }
    }
    constexpr long kMaxLines = 50;
    // At most 50 lines are printed: for a block spanning 10..120, shown_last is 59 and cut is
    // true.
    const long shown_last = std::min(end, start + kMaxLines - 1);
    const bool cut = end > shown_last;
    const long shown = shown_last - start + 1 + (cut ? 1 : 0);

    std::string out = "📁 File: " + file_name + "\nMain line: " + std::to_string(line) +
                      "\n📏 Block: Lines " + std::to_string(start) + "-" +
                      std::to_string(start + shown - 1) + "\n" + std::string(50, '=') + "\n";
    for (long i = start; i <= shown_last; ++i) {
        if (i > start) out += "\n";
        out += numbered(i, line, lines[static_cast<std::size_t>(i - 1)]);
    }
    if (cut) out += "\n# ... (متن بلوک ادامه دارد)";
    return out;
}

std::string get_extended_context(const fs::path& file, long line, int n) {
    try {
        std::error_code ec;
        // The error_code overload keeps exists from throwing; a failed check reads as not found.
        if (!fs::exists(file, ec)) return "File not found: " + file.string();
        return extended_context(text_lines(io::read_source_lenient(file)), line, n);
    } catch (const std::exception& e) {
        return std::string("error in reading the context: ") + e.what();
    }
}

std::string get_function_context(const fs::path& file, long line) {
    try {
        std::error_code ec;
        if (!fs::exists(file, ec)) return "File not found: " + file.string();
        return function_context(text_lines(io::read_source_lenient(file)),
                                file.filename().string(), line);
    } catch (const std::exception& e) {
        // The fallback reads the file again and shows ten lines either side. Any std::exception it
        // meets comes back as its own message rather than leaving this handler.
        return std::string("Error finding code block: ") + e.what() + "\n\n" +
               get_extended_context(file, line, 10);
    }
}

}  // namespace vantorell::workspace
