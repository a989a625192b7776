/*
 * Tests the Regex wrapper, which follows Python re behaviour: where finditer resumes after empty
 * matches, how match, fullmatch and search anchor, Unicode word classes, named groups with
 * code-point spans, and errors for bad patterns or invalid UTF-8 subjects.
 */
#include "core/regex/regex.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vantorell::regex {
namespace {

// Collects each match finditer reports as its start offset and matched text.
std::vector<std::pair<std::size_t, std::string>> all_matches(const Regex& re, std::string_view s) {
    std::vector<std::pair<std::size_t, std::string>> out;
    re.finditer(s, [&](const Match& m) {
        out.emplace_back(m.start(), std::string(m.group()));
        return true;
    });
    return out;
}

using Found = std::vector<std::pair<std::size_t, std::string>>;

TEST(Regex, FinditerFollowsPythonAfterEmptyMatches) {
    // After aa ends at 3, an empty match right at 3 is still reported. In the second case an empty
    // match at a position is followed by a non-empty one at the same position.
    EXPECT_EQ(all_matches(Regex("a*"), "baac"), (Found{{0, ""}, {1, "aa"}, {3, ""}, {4, ""}}));
    EXPECT_EQ(all_matches(Regex("(?=a)|a"), "aa"), (Found{{0, ""}, {0, "a"}, {1, ""}, {1, "a"}}));
    // A multi-line ^ also matches after a final line break, as in Python.
    EXPECT_EQ(all_matches(Regex("^", kMultiline), "a\n"), (Found{{0, ""}, {2, ""}}));
}

TEST(Regex, MatchAndFullmatchAnchoring) {
    const Regex digits_to_end(R"(\d+$)");
    EXPECT_TRUE(digits_to_end.match("12\n").has_value());  // $ before a final line break
    // fullmatch needs the whole subject, so the final line break that $ tolerates makes it fail.
    EXPECT_FALSE(Regex(R"(\d+)").fullmatch("12\n").has_value());
    EXPECT_TRUE(Regex(R"(\d+)").fullmatch("12").has_value());
    EXPECT_FALSE(Regex("b").match("ab").has_value());
    // Searching from offset 2 skips the b at 1 and finds the one at 3.
    const auto found = Regex("b").search("abcb", 2);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->start(), 3u);
}

TEST(Regex, UnicodeClassesAndCodePointSpans) {
    Found words;
    for (const auto& w : all_matches(Regex(R"(\w+)"), "سلام abc \u064Ex")) words.push_back(w);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].second, "سلام");
    EXPECT_EQ(words[2].second, "x");  // a combining mark is not a word character

    const Regex named(R"((?P<word>[آ-ی]+)(?P<rest>😀)?)");
    EXPECT_EQ(named.group_index("rest"), 2);
    EXPECT_EQ(named.group_index("none"), -1);
    const auto m = named.search("ab سلام😀");
    ASSERT_TRUE(m);
    // Spans count code points, not bytes: a, b and the space fill 0 to 3, the four letters 3 to 7,
    // the emoji 7 to 8.
    EXPECT_EQ(m->cp_span(1), std::make_pair(std::size_t{3}, std::size_t{7}));
    EXPECT_EQ(m->cp_span(2), std::make_pair(std::size_t{7}, std::size_t{8}));

    const auto optional_group = Regex("a(b)?").search("a");
    ASSERT_TRUE(optional_group);
    EXPECT_FALSE(optional_group->matched(1));
    // An unmatched group reads as empty, so only matched tells it apart from an empty capture.
    EXPECT_EQ(optional_group->group(1), "");
    // Case-insensitive matching does not expand ß to SS.
    EXPECT_EQ(Regex("(?i)straße").search("STRASSE"), std::nullopt);
    EXPECT_TRUE(Regex("ABC", kIgnoreCase).search("xabc"));
}

TEST(Regex, BadPatternAndBadSubjectThrow) {
    EXPECT_THROW(Regex("(unclosed"), RegexError);
    const Regex any(".");
    // Invalid UTF-8 in the subject throws at search time, not when the pattern is built.
    EXPECT_THROW(any.search("a\xff"), RegexError);
}

TEST(Regex, HugeLiteralsDoNotHitLimits) {
    // A 5-million-character literal and an unterminated quote before 6 MB of text: both used
    // to exceed the engine's default limits.
    const std::string literal = "x = \"" + std::string(5'000'000, 'a') + "\"\n";
    const Regex string_literal(R"re("([^"\\]*(?:\\.[^"\\]*)*)")re", kMultiline | kDotAll);
    const auto found = all_matches(string_literal, literal);
    ASSERT_EQ(found.size(), 1u);
    // The capture plus its two quotes gives 5000002 characters.
    EXPECT_EQ(found[0].second.size(), 5'000'002u);

    const std::string open_quote = "\"" + std::string(6'000'000, 'b');
    EXPECT_TRUE(all_matches(Regex(R"re("(.*?)")re", kDotAll), open_quote).empty());
}

}  // namespace
}  // namespace vantorell::regex
