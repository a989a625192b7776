// A translation put inside a literal keeps the literal valid.

#include "core/inject/literal_escape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantorell::inject {
namespace {

struct EscapeCase {
    std::string source;  // source text; the text is its first occurrence there
    std::string text;
    std::string translation;
    std::optional<std::string> expected;
};

TEST(InjectLiteralEscape, TranslationFitsTheLiteralItLandsIn) {
    const std::vector<EscapeCase> cases = {
        {R"(x = "Save")", "Save", R"(a"b\c)", R"(a\"b\\c)"},
        {R"(x = 'Save')", "Save", R"(l'a "q")", R"(l\'a "q")"},
        {R"(s = f'Save {n}')", "Save", "l'a", R"(l\'a)"},
        {"x = `Save`", "Save", R"(${y} "q")", R"(\${y} "q")"},
        {R"(x = "He said \"Save\" twice")", "Save", R"("x")", R"(\"x\")"},
        // An apostrophe earlier on the line does not open a literal that never closes.
        {R"(y = 1  # it's "Save")", "Save", R"(l'a "q")", R"(l'a \"q\")"},
        // A text in escaped form keeps the translation's escape pairs.
        {R"(x = "Line\nTwo")", R"(Line\nTwo)", R"(Ligne\nDeux "q")", R"(Ligne\nDeux \"q\")"},
        {R"(x = "a\tb")", R"(a\tb)", R"(x\ty\)", R"(x\ty\\)"},
        // Line breaks: raw where the literal may span lines, "\n" where it may not.
        {R"(x = """Save""")", "Save", "a\nb", "a\nb"},
        {R"(x = "Save")", "Save", "a\r\nb", R"(a\nb)"},
        // Raw literals: backslashes stand; a quote cannot be put in at all.
        {R"(x = r"Save")", "Save", R"(C:\dir)", R"(C:\dir)"},
        {"x = String.raw`Save`", "Save", R"(a\b)", R"(a\b)"},
        {R"(x = r"Save")", "Save", R"(say "x")", std::nullopt},
        {R"(x = r"Save")", "Save", R"(C:\)", std::nullopt},
        // Attribute values in markup take entities; backslashes mean nothing there.
        {R"(<input placeholder="Save" />)", "Save", R"(Say "hi" \o/)", R"(Say &quot;hi&quot; \o/)"},
        {"<Button\n  onClick={() => go()}\n  title='Save'\n/>", "Save", "l'a", "l&#39;a"},
        {R"(Label(root, text="Save"))", "Save", R"(a"b)", R"(a\"b)"},
        {R"(if (a < b) x = "Save")", "Save", R"(a"b)", R"(a\"b)"},
        // Outside any literal the translation stands as it is.
        {"<p>Save</p>", "Save", R"(a"b\c)", R"(a"b\c)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const std::size_t begin = c.source.find(c.text);
        ASSERT_NE(begin, std::string::npos);
        const LiteralContext literal = literal_around(c.source, begin, begin + c.text.size());
        EXPECT_EQ(fit_into_literal(c.translation, c.text, literal), c.expected);
    }
}

TEST(InjectLiteralEscape, LiteralIsJudgedOnTheTextsOwnLine) {
    const std::string text = "a = 'x'\nb = \"Save\"\n";
    const std::size_t begin = text.find("Save");
    const LiteralContext literal = literal_around(text, begin, begin + 4);
    EXPECT_EQ(literal.quote, '"');
    EXPECT_FALSE(literal.multiline);
    EXPECT_FALSE(literal.raw);
}

}  // namespace
}  // namespace vantorell::inject
