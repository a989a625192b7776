/*
 * Tests the list helpers for string records. display_row and filter_row turn a record into table
 * cells, cutting text and file names by character count rather than bytes, with "..." marking each
 * cut. apply_filters keeps records that match a type choice, a status choice and a plain-text
 * search. The figure helpers count translated records, and the language helpers give the label
 * list and pull a code out of a label.
 */
#include <gtest/gtest.h>

#include "core/workspace/language_labels.h"
#include "core/workspace/list_rows.h"
#include "core/workspace/string_filters.h"
#include "core/workspace/translation_figures.h"
#include "core/text/utf8.h"

namespace vantorell::workspace {
namespace {
using i18n::StringRecord;

// Wraps each record in its own shared pointer, the element type of the list.
i18n::StringRecordList records(std::initializer_list<StringRecord> list) {
    i18n::StringRecordList out;
    for (const auto& r : list) out.push_back(std::make_shared<StringRecord>(r));
    return out;
}

StringRecord rec(const std::string& text, const std::string& element, const std::string& status,
                 const std::string& translation = "") {
    StringRecord r;
    r.id = 1;
    r.text = text;
    r.element = element;
    r.framework = "python";
    r.status = status;
    r.translation = translation;
    r.file = "/p/src/app.py";
    r.line = "3";
    return r;
}

TEST(ListRows, DisplayAndFilterCuts) {
    // 100 characters are over the display limit of 80, so 80 are kept and "..." is added. A
    // translation of only spaces still counts as not translated.
    StringRecord r = rec(std::string(100, 'a'), "string", "untranslated", "  ");
    ListRow row = display_row(r, false);
    EXPECT_EQ(row[kColText], std::string(80, 'a') + "...");
    EXPECT_EQ(row[kColStatus], "⏳ Not translated");  // blank translation
    // No language is set on the record, so the cell shows unknown.
    EXPECT_EQ(row[kColLanguage], "unknown");
    EXPECT_EQ(row[kColFile], "app.py");
    EXPECT_EQ(row[kColLine], "3");
    r.text = std::string(80, 'b');
    EXPECT_EQ(display_row(r, false)[kColText], r.text);

    // In filter rows the limits are 50 for text (47 kept), 30 for the file base name (the last 27
    // kept after "...") and 20 for the element type (17 kept).
    r.text = std::string(51, 'c');
    r.file = "/x/" + std::string(31, 'f');
    r.element = "a_very_long_element_type";
    r.status = "Translated";
    row = filter_row(r);
    EXPECT_EQ(row[kColText], std::string(47, 'c') + "...");
    EXPECT_EQ(row[kColFile], "..." + std::string(27, 'f'));
    EXPECT_EQ(row[kColElement], "a_very_long_eleme...");
    EXPECT_EQ(row[kColStatus], "Translated");
    r.text = std::string(50, 'd');
    r.file = "/x/" + std::string(30, 'g');
    row = filter_row(r);
    EXPECT_EQ(row[kColText], r.text);
    // A base name of exactly 30 characters is kept whole, without its /x/ directory.
    EXPECT_EQ(row[kColFile], std::string(30, 'g'));
    // Characters, not bytes: Persian letters and emoji count one each.
    std::string persian;
    for (int i = 0; i < 25; ++i) persian += "س😀";
    // 25 pairs of one Persian letter and one emoji give 50 characters, plus x makes 51, though the
    // byte count is far higher.
    r.text = persian + "x";  // 51 characters
    r.file = "/x/فایل" + std::string(27, 'n');  // 31 characters
    row = filter_row(r);
    EXPECT_EQ(row[kColText], text::cp_left(persian, 47) + "...");
    // Four Persian letters and 27 n make a 31-character base name, so only the last 27 remain.
    EXPECT_EQ(row[kColFile], "..." + std::string(27, 'n'));
    r.text = persian;  // exactly 50
    EXPECT_EQ(filter_row(r)[kColText], persian);
    EXPECT_EQ(filter_status_text("fuzzy"), "⚠ Need to review");
    EXPECT_EQ(filter_status_text("failed"), "❌ Not translated");

    // Counts get thousands separators, and the scan type becomes a label: fallback gives Fallback
    // and gui gives Full scan.
    EXPECT_EQ(display_status_message(1234, false, "fallback"),
              "✅ 1,234 The string is displayed - scan: Fallback");
    EXPECT_EQ(display_status_message(0, false, "gui"), "✅ 0 The string is displayed - scan: Full scan");
    // With the cap flag set, the message names the 2,000,000 cap and the full total instead of the
    // shown count.
    EXPECT_EQ(display_status_message(2'000'001, true, ""),
              "⚠️ Only first 2,000,000 strings are displayed (Total: 2,000,001) - Scan: GUI");
}

TEST(StringFilters, TypeStatusAndSearch) {
    const auto all = records({rec("Open menu", "menu", "untranslated"),
                              rec("Ctx", "contextmenu", "failed"),
                              rec("Press", "button", "Translated", "فشار"),
                              rec("Oops happened", "error_message", "fuzzy"),
                              rec("Plain words", "string", "untranslated")});
    const auto texts = [&](const FilterState& f) {
        std::vector<std::string> out;
        for (const auto& r : apply_filters(all, f)) out.push_back(r->text);
        return out;
    };
    // Menus and buttons matches the menu and contextmenu elements here, but not button.
    EXPECT_EQ(texts({"Menus and buttons", "All situations", ""}),
              (std::vector<std::string>{"Open menu", "Ctx"}));
    // Other cases keeps every element except plain menu.
    EXPECT_EQ(texts({"Other cases", "All situations", ""}),
              (std::vector<std::string>{"Ctx", "Press", "Oops happened", "Plain words"}));
    EXPECT_EQ(texts({"Error messages", "All situations", ""}),
              (std::vector<std::string>{"Oops happened"}));
    // Only untranslated ones also keeps the failed record.
    EXPECT_EQ(texts({"All types", "Only untranslated ones", ""}),
              (std::vector<std::string>{"Open menu", "Ctx", "Plain words"}));
    EXPECT_EQ(texts({"All types", "Just need to review", ""}),
              (std::vector<std::string>{"Oops happened"}));
    // normalize_search trims the spaces and the match ignores case, so PLAIN finds Plain words.
    EXPECT_EQ(texts({"All types", "All situations", normalize_search("  PLAIN ")}),
              (std::vector<std::string>{"Plain words"}));
    // Plain text, never a pattern; translations and files are searched too.
    EXPECT_TRUE(texts({"All types", "All situations", normalize_search(".*")}).empty());
    EXPECT_EQ(texts({"All types", "All situations", "فشار"}), (std::vector<std::string>{"Press"}));
    EXPECT_EQ(texts({"All types", "All situations", "app.py"}).size(), 5u);
}

TEST(TranslationFigures, WholeListAndFiltered) {
    // A translation equal to the failure marker is not counted as translated, while a record with
    // only the translated field set is counted.
    StringRecord failed = rec("a", "string", "translated", "(Translation failed)");
    StringRecord via_translated = rec("b", "string", "untranslated", "");
    via_translated.translated = "ترجمه";
    // Of these four, the failure marker and the blank " " are not counted, while the translated
    // field and ok are, giving 2 translated and 2 remaining.
    const auto all = records({failed, via_translated, rec("c", "string", "untranslated", " "),
                              rec("d", "string", "Translated", "ok")});
    const auto whole = whole_list_figures(all);
    EXPECT_EQ(whole.total, 4);
    EXPECT_EQ(whole.translated, 2);
    EXPECT_EQ(whole.remaining, 2);
    const auto filtered = filtered_figures(all);
    EXPECT_EQ(filtered.translated, 2);  // by status: "translated" and "Translated"
    // The percent is rounded to a whole number, so 99.6 becomes 100%.
    EXPECT_EQ(percent_label_text(99.6), "100%");
    EXPECT_EQ(percent_label_text(0.0), "0%");
}

TEST(LanguageLabels, CodeIsInTheLastParentheses) {
    EXPECT_EQ(target_language_labels().size(), 134u);
    // The code comes from the last pair of parentheses, so an earlier (Simplified) or (Brazil) is
    // ignored.
    EXPECT_EQ(language_code_of("Chinese (Simplified) (zh-CN)"), "zh-CN");
    EXPECT_EQ(language_code_of("中文(简体) (zh-CN)"), "zh-CN");
    EXPECT_EQ(language_code_of("Portuguese (Brazil) (pt-BR)"), "pt-BR");
    // With no parentheses the second argument is returned; without that argument the result is fa.
    EXPECT_EQ(language_code_of("Persian"), "fa");
    EXPECT_EQ(language_code_of("Persian", "en"), "en");
}

}  // namespace
}  // namespace vantorell::workspace
