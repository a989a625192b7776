/*
 * Tests the text snippets built around a 1-based line. extended_context prints radius lines on
 * each side, numbering every other line right-aligned to width four and marking the chosen one
 * with ">>> ". function_context adds a file and block header and shows the innermost indented
 * block around the line. The get_ versions read a file first, splitting on CRLF, CR or LF. They
 * return a message instead when the line is outside the file or the file is missing.
 */
#include "core/workspace/code_context.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vantorell::workspace {
namespace {
using vantorell::testing::TempDir;

std::vector<std::string> numbered_lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

TEST(CodeContext, ExtendedAndSingleLine) {
    const auto lines = numbered_lines(30);
    const std::string first = extended_context(lines, 1, 20);
    EXPECT_EQ(first.substr(0, first.find('\n')), ">>> line 1");
    EXPECT_NE(first.find("\n  21: line 21"), std::string::npos);
    EXPECT_EQ(first.find("line 22"), std::string::npos);

    const std::string last = extended_context(lines, 30, 20);
    EXPECT_EQ(last.substr(0, last.find('\n')), "  10: line 10");
    EXPECT_EQ(last.substr(last.rfind('\n') + 1), ">>> line 30");

    // A tab comes out as four spaces after the marker.
    EXPECT_EQ(extended_context({"\tindented"}, 1, 0), ">>>     indented");
    // Both 0 and one past the end give the out-of-range message with the asked number.
    EXPECT_EQ(extended_context(lines, 31, 20), "خط 31 Out of file range");
    EXPECT_EQ(extended_context(lines, 0, 0), "خط 0 Out of file range");
}

TEST(CodeContext, FunctionModeFindsTheInnermostBlock) {
    const std::vector<std::string> lines = {
        "import os",                       // 1
        "def save(path):",                 // 2
        "    if path:",                    // 3
        "        print(\"Saved file\")",   // 4
        "        # still the if",          // 5
        "    return path",                 // 6
        "",                                // 7
        "TITLE = \"Main window\"",         // 8
        "other = 1",                       // 9
    };
    const std::string block = function_context(lines, "app.py", 4);
    EXPECT_EQ(block,
              "📁 File: app.py\nMain line: 4\n📏 Block: Lines 3-5\n" + std::string(50, '=') +
                  "\n   3:     if path:\n>>>         print(\"Saved file\")\n   5:         # still the if");
    // Above every block keyword: from the line itself to the end of its level.
    const std::string top = function_context(lines, "app.py", 1);
    EXPECT_NE(top.find("📏 Block: Lines 1-1\n"), std::string::npos);
    EXPECT_EQ(function_context(lines, "app.py", 10), "خط 10 Out of file range");
}

TEST(CodeContext, LongBlocksAreCutAtFiftyLines) {
    std::vector<std::string> lines = {"def long():"};
    for (int i = 0; i < 119; ++i) lines.push_back("    x = " + std::to_string(i));
    const std::string block = function_context(lines, "big.py", 1);
    EXPECT_NE(block.find("📏 Block: Lines 1-51\n"), std::string::npos);
    EXPECT_NE(block.find("\n  50:     x = 48\n# ... (متن بلوک ادامه دارد)"), std::string::npos);
    EXPECT_EQ(block.find("x = 49"), std::string::npos);
}

TEST(CodeContext, FilesWithEveryKindOfLineEnd) {
    TempDir dir;
    const auto crlf = dir.write("crlf.py", "a = 1\r\nb = \"two\"\r\nc = 3\r\n");
    const auto cr = dir.write("cr.py", "a = 1\rb = \"two\"\rc = 3");
    EXPECT_EQ(get_extended_context(crlf, 2, 1), "   1: a = 1\n>>> b = \"two\"\n   3: c = 3");
    EXPECT_EQ(get_extended_context(cr, 2, 0), ">>> b = \"two\"");
    // The trailing CRLF does not create a fourth, empty line.
    EXPECT_EQ(get_extended_context(crlf, 4, 0), "خط 4 Out of file range");
    EXPECT_EQ(get_function_context(dir / "gone.py", 1), "File not found: " + (dir / "gone.py").string());
}

}  // namespace
}  // namespace vantorell::workspace
