// The pair rule and the escaping rules of the text formats, case by case.

#include <gtest/gtest.h>

#include "core/export/android_format.h"
#include "core/export/csv_format.h"
#include "core/export/export_pairs.h"
#include "core/export/format_registry.h"
#include "core/export/ini_format.h"
#include "core/export/ios_strings_format.h"
#include "core/export/per_file_export.h"
#include "core/export/po_format.h"
#include "core/export/xml_text.h"
#include "core/export/yaml_format.h"
#include "export_test_support.h"

namespace vantorell::exports {
namespace {

using testing::make_record;

struct TextCase {
    const char* input;
    const char* output;
};

TEST(ExportPairsTest, KeysFallBackToIdsAndValuesToTheText) {
    const i18n::StringRecordList records = {
        make_record({1, "Open", "باز"}),
        make_record({2, "Close", "", {}, "بستن"}),
        make_record({3, "Exit", "", "exit_key"}),
        make_record({4, "Both", "from translation", {}, "from translated"}),
        make_record({nullptr, "No id", "x"}),
        make_record({"id-text", "", "", "blank_text"}),
    };
    // Record 1 uses its translation, 2 falls back to translated, and 3 falls back to its own text
    // under its key, while 4 shows translation winning over translated. Record 5 has neither id
    // nor key and 6 has no value, so both are left out of the pairs.
    const std::vector<ExportPair> expected = {
        {"1", "باز"}, {"2", "بستن"}, {"exit_key", "Exit"}, {"4", "from translation"}};
    EXPECT_EQ(collect_pairs(records), expected);
    // The template takes every key, value or not.
    EXPECT_EQ(collect_keys(records),
              (std::vector<std::string>{"1", "2", "exit_key", "4", "blank_text"}));
}

TEST(ExportPairsTest, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLaterValue) {
    const i18n::StringRecordList records = {
        make_record({1, "a", "first", "same"}),
        make_record({2, "b", "other", "other"}),
        make_record({3, "c", "second", "same"}),
    };
    const auto pairs = collect_pairs(records);
    EXPECT_EQ(pairs.size(), 3u);  // what the confirmation counts
    // "same" keeps its first position but takes record 3's value, so three pairs become two
    // entries.
    EXPECT_EQ(merge_pairs(pairs),
              (std::vector<ExportPair>{{"same", "second"}, {"other", "other"}}));
}

TEST(ExportRulesTest, PoStringsAndLineBreakAgreement) {
    // PO quoting escapes backslash, double quote, tab, CR and LF, then wraps the result in double
    // quotes.
    for (const TextCase& c :
         {TextCase{"plain", "\"plain\""}, TextCase{"a\\b\"c", "\"a\\\\b\\\"c\""},
          TextCase{"t\tr\rn\n", "\"t\\tr\\rn\\n\""}}) {
        EXPECT_EQ(po_string(c.input), c.output) << c.input;
    }
    struct AlignCase {
        const char* msgid;
        const char* msgstr;
        const char* aligned;
    };
    // The translation's leading and trailing line breaks are made to match the source's, with
    // inner breaks kept; a translation made of a single break becomes empty.
    for (const AlignCase& c :
         {AlignCase{"key", "\n\nvalue\n", "value"}, AlignCase{"key", "in\nside", "in\nside"},
          AlignCase{"key", "\n", ""}, AlignCase{"\nkey\n", "value", "\nvalue\n"},
          AlignCase{"key\n", "\nvalue", "value\n"}}) {
        EXPECT_EQ(po_align_line_breaks(c.msgid, c.msgstr), c.aligned) << c.msgstr;
    }
}

TEST(ExportRulesTest, YamlScalarsQuoteWhatWouldNotReadBackAsText) {
    // Plain style stays only when the text reads back as the same string. Booleans, null, numbers,
    // infinity, timestamps, empty text, leading indicators, colon-space, space-hash and edge
    // spaces take single quotes, with inner quotes doubled. Control and special line characters,
    // the byte-order mark and DEL force double quotes with escapes.
    const TextCase cases[] = {
        {"Save file", "Save file"},
        {"سلام دنیا", "سلام دنیا"},
        {"Don't", "Don't"},
        {"yes", "'yes'"},
        {"Off", "'Off'"},
        {"null", "'null'"},
        {"~", "'~'"},
        {"1", "'1'"},
        {"1.5", "'1.5'"},
        {".inf", "'.inf'"},
        {"2026-12-14 14:41:05", "'2026-12-14 14:41:05'"},
        {"", "''"},
        {"- item", "'- item'"},
        {"key: value", "'key: value'"},
        {"a #b", "'a #b'"},
        {"'quoted'", "'''quoted'''"},
        {" padded ", "' padded '"},
        {"two\nlines", "\"two\\nlines\""},
        {"tab\t", "\"tab\\t\""},
        {"say \"hi\"\n", "\"say \\\"hi\\\"\\n\""},
        {"nel\xC2\x85", "\"nel\\x85\""},
        {"ls\xE2\x80\xA8", "\"ls\\L\""},
        {"\xEF\xBB\xBF"
         "bom",
         "\"\\uFEFFbom\""},
        {"del\x7F", "\"del\\x7F\""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(yaml_scalar(c.input), c.output) << c.input;
}

TEST(ExportRulesTest, IniValuesStayOnOneLine) {
    // Backslashes, quotes, CR and LF are escaped inside double quotes, so a value never breaks its
    // line.
    EXPECT_EQ(ini_value("a \"b\" c:\\dir\\\r\nnext"), "\"a \\\"b\\\" c:\\\\dir\\\\\\r\\nnext\"");
}

TEST(ExportRulesTest, AndroidNamesAndEscapes) {
    // Names are lowercased, with spaces and hyphens turned into underscores, while dots and
    // non-ASCII letters stay.
    EXPECT_EQ(android_name("Main-Menu Title"), "main_menu_title");
    EXPECT_EQ(android_name("ÜBER.Datei"), "über.datei");
    // Quotes and backslashes are escaped anywhere, @ and ? only at the start, and a CR is written
    // as a Unicode escape.
    const TextCase cases[] = {
        {"Don't", "Don\\'t"},
        {"Say \"hi\"", "Say \\\"hi\\\""},
        {"C:\\dir", "C:\\\\dir"},
        {"@string/x", "\\@string/x"},
        {"?attr", "\\?attr"},
        {"mail@example.com?", "mail@example.com?"},
        {"a\nb\tc\rd", "a\\nb\\tc\\u000Dd"},
        {"<b>&</b>", "<b>&</b>"},  // XML's own escaping comes with the document
    };
    for (const TextCase& c : cases) EXPECT_EQ(android_escape(c.input), c.output) << c.input;
}

TEST(ExportRulesTest, IosQuotesAndComments) {
    // Quotes, backslashes and line breaks are escaped inside double quotes.
    EXPECT_EQ(ios_quoted("a \"b\" \\ c\nd"), "\"a \\\"b\\\" \\\\ c\\nd\"");
    EXPECT_EQ(ios_comment("save_file"), "/* save_file */");
    EXPECT_EQ(ios_comment("end*/x**/"), "/* end* /x** / */");
}

TEST(ExportRulesTest, CsvFieldsAreQuotedOnlyWhenNeeded) {
    // A field is quoted only when it holds a comma, double quote, CR or LF, with inner quotes
    // doubled; an empty field stays empty, and rows end with CRLF.
    const TextCase cases[] = {
        {"plain text", "plain text"}, {"a,b", "\"a,b\""},   {"say \"x\"", "\"say \"\"x\"\"\""},
        {"a\nb", "\"a\nb\""},         {"a\rb", "\"a\rb\""}, {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(csv_field(c.input), c.output) << c.input;
    EXPECT_EQ(csv_row({"1", "a,b", ""}), "1,\"a,b\",\r\n");
}

TEST(ExportRulesTest, SafeStemsAndPathParts) {
    // The last extension is dropped except on a dot-file. Brackets, ampersands and the ZWNJ each
    // become one underscore, while spaces and inner dots stay.
    const TextCase stems[] = {
        {"/p/src/main.py", "main"},
        {"/p/ui/dialog [v2] & more.tsx", "dialog _v2_ _ more"},
        {"/p/فرم‌اصلی.py", "فرم_اصلی"},  // ZWNJ is not a word character
        {"/p/archive.tar.gz", "archive.tar"},
        {"/p/.env", ".env"},
        {"/p/no_extension", "no_extension"},
        {"unknown", "unknown"},
    };
    for (const TextCase& c : stems) EXPECT_EQ(safe_stem(c.input), c.output) << c.input;
    EXPECT_EQ(last_component("/a/b/c.py"), "c.py");
    EXPECT_EQ(last_component("c.py"), "c.py");
    // Numbers and strings come out alike as bare text, and null comes out empty.
    EXPECT_EQ(value_text(nlohmann::ordered_json(12)), "12");
    EXPECT_EQ(value_text(nlohmann::ordered_json("12")), "12");
    EXPECT_EQ(value_text(nlohmann::ordered_json(nullptr)), "");
}

TEST(ExportRulesTest, XmlFormatsRefuseCharactersXmlCannotCarry) {
    const i18n::StringRecordList records = {
        make_record({1, "ok", "fine", "good"}),
        make_record({2, "bad", "bell\x07here", "bad_key"}),
    };
    // Both XML formats stop at the bad record, return no text and name its key and code point.
    for (ExportFormat format : {ExportFormat::Android, ExportFormat::Xliff}) {
        const Rendered rendered = format_spec(format).render(records, ExportContext{});
        EXPECT_FALSE(rendered.ok());
        EXPECT_TRUE(rendered.text.empty());
        EXPECT_EQ(rendered.error,
                  "The text of \"bad_key\" holds a character that XML cannot carry (U+0007).");
    }
    // Tab, LF, CR and emoji are all allowed, and an empty result means no problem was found.
    EXPECT_EQ(xml_char_problem("tab\tnew\nline\r ok 😀"), "");
    // U+FFFE is valid UTF-8 yet not an XML character.
    EXPECT_EQ(xml_char_problem("\xEF\xBF\xBE"), "U+FFFE");
}

}  // namespace
}  // namespace vantorell::exports
