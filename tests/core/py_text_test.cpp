/*
 * Tests text helpers that follow Python's str behaviour on UTF-8 strings: strip and split over
 * Python's white-space set, full Unicode lower-casing, thousands grouping and fixed-decimal
 * rounding, plus the code-point helpers for length, cutting and invalid bytes.
 */
#include "core/text/py_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/text/utf8.h"

namespace vantorell::text {
namespace {

TEST(PyText, StripUsesPythonWhiteSpaceSet) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  hello \t\n", "hello"},
        {"\u00a0\u3000x y\u2028\x1c", "x y"},       // NBSP, ideographic space, line sep, FS
        {"\u200bword\u200b", "\u200bword\u200b"},  // zero-width space is not white space
        {"\ufeffbom", "\ufeffbom"},                // nor is the BOM
        {"   ", ""},
        {"", ""},
        {" سلام دنیا ", "سلام دنیا"},
    };
    for (const auto& c : cases) EXPECT_EQ(py_strip(c.in), c.out) << c.in;
    EXPECT_EQ(py_lstrip("  a  "), "a  ");
    EXPECT_EQ(py_rstrip("  a \u2003"), "  a");
}

TEST(PyText, SplitOnRunsOfWhiteSpace) {
    // Runs of any white space, including an em space, count as one separator, and leading or
    // trailing runs give no empty pieces.
    EXPECT_EQ(py_split(" a\u2003b\tc\n"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(py_split(" \t ").empty());
}

TEST(PyText, LowerIsFullUnicodeLowerCasing) {
    EXPECT_EQ(py_lower("Hello WORLD"), "hello world");
    // Dotted capital I becomes two code points, a final sigma becomes ς, ß stays.
    EXPECT_EQ(py_lower("İSTANBUL ΣΟΦΟΣ ΟΔΟΣ. Straße"), "i̇stanbul σοφος οδος. straße");
    EXPECT_EQ(py_lower("سلام ABC 😀"), "سلام abc 😀");
}

TEST(PyText, ThousandsGrouping) {
    EXPECT_EQ(format_thousands(0), "0");
    EXPECT_EQ(format_thousands(999), "999");
    EXPECT_EQ(format_thousands(1000), "1,000");
    EXPECT_EQ(format_thousands(1200000), "1,200,000");
    EXPECT_EQ(format_thousands(-1234567), "-1,234,567");
    // The smallest int64 cannot be negated within int64, so this case checks that its full
    // magnitude is still grouped.
    EXPECT_EQ(format_thousands(std::numeric_limits<std::int64_t>::min()),
              "-9,223,372,036,854,775,808");
}

TEST(PyText, FixedDecimalsRoundLikePython) {
    EXPECT_EQ(format_fixed(0.05, 1), "0.1");   // 0.05 is a little above the tie in binary
    EXPECT_EQ(format_fixed(0.25, 1), "0.2");   // an exact tie rounds to even
    EXPECT_EQ(format_fixed(0.35, 1), "0.3");   // a little below the tie
    EXPECT_EQ(format_fixed(2.675, 2), "2.67");
    // A value that rounds to zero keeps its minus sign.
    EXPECT_EQ(format_fixed(-0.04, 1), "-0.0");
    EXPECT_EQ(format_fixed(0.0, 1), "0.0");
}

TEST(Utf8, CodePointLengthsAndCuts) {
    const std::string s = "سلام😀ab";
    // Seven code points: four letters, one emoji and two ASCII letters, though the byte length is
    // far larger.
    EXPECT_EQ(cp_length(s), 7u);
    EXPECT_EQ(cp_left(s, 5), "سلام😀");
    EXPECT_EQ(cp_right(s, 3), "😀ab");
    EXPECT_EQ(cp_right(s, 50), s);
    EXPECT_EQ(cp_substr(s, 4, 1), "😀");
    // A start past the end gives an empty string, not an error.
    EXPECT_EQ(cp_substr(s, 10), "");
}

TEST(Utf8, InvalidBytesAreReplacedOrDropped) {
    // Three invalid sequences surround a valid é: dropping them leaves oké, while replacing keeps
    // a valid string with a replacement mark after ok.
    const std::string bad = std::string("ok") + "\xff" + "\xed\xa0\x80" + "é" + "\xc0\xaf";
    EXPECT_FALSE(is_valid_utf8(bad));
    EXPECT_EQ(drop_invalid_utf8(bad), "oké");
    const std::string replaced = replace_invalid_utf8(bad);
    EXPECT_TRUE(is_valid_utf8(replaced));
    // rfind from position 0 only tests for a prefix.
    EXPECT_EQ(replaced.rfind("ok\uFFFD", 0), 0u);
    EXPECT_NE(replaced.find("é"), std::string::npos);
    EXPECT_TRUE(is_valid_utf8("سلام 😀"));
    EXPECT_EQ(from_u32(to_u32("سلام 😀")), "سلام 😀");
}

}  // namespace
}  // namespace vantorell::text
