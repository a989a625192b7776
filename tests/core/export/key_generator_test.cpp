/*
 * Checks KeyGenerator's entry points against fixed expectations: one key from one text, display
 * keys held to a length, and key maps built from lists of ids and texts, where repeated keys get
 * suffixes. The expected values pin exact splitting, lower-casing, stop-word dropping and fallback
 * digests, so a change to any of these rules shows up as a named failing case.
 */
#include "core/i18n/key_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/translate/md5.h"

namespace vantorell::i18n {
namespace {

using Json = nlohmann::ordered_json;

// One input text and the exact key it must produce.
struct KeyCase {
    const char* text;
    const char* key;
};

// At most three words reach the key: "Open the project folder now" gives open, project, folder,
// with "the" dropped. Texts with no word character left share one fallback key, so "!!!", "..."
// and "😀😀" all map to the same text_ form.
TEST(KeyGeneratorTest, KeysFromSingleTexts) {
    const KeyCase cases[] = {
        {"Save File", "save_file"},
        {"Hello, World!", "hello_world"},
        {"Save & Exit", "save_exit"},
        {"Don't save changes", "dont_save_changes"},
        {"Open the project folder now", "open_project_folder"},
        {"A few of these items were saved", "few_items_saved"},
        {"a b c d e", "a_b_c"},
        {"1 2 3 4", "1_2_3"},
        {"foo_bar_baz_qux_quux", "foo_bar_baz_qux"},
        {"_temp_ copy", "temp_copy"},
        {"x", "text_9dd4e4"},
        {"!!!", "text_d41d8c"},
        {"...", "text_d41d8c"},
        {"😀😀", "text_d41d8c"},
        {"٣", "text_745ea5"},  // one digit: too short, so the digest of the text
        // Persian and other scripts keep their letters; marks and ZWNJ are not word characters.
        {"ذخیره فایل", "ذخیره_فایل"},
        {"می‌خواهم ذخیره کنم", "میخواهم_ذخیره_کنم"},
        {"नमस्ते दुनिया", "नमसत_दनय"},
        {"保存文件", "保存文件"},
        {"Save فایل now", "save_فایل_now"},
        {"Click here to 保存 the 文件 please", "click_here_保存"},
        {"Ünïcödé Straße GROSS", "ünïcödé_straße_gross"},
        // Python's lower-casing: dotted capital I, final sigma.
        {"İstanbul", "istanbul"},
        {"ΟΔΟΣ", "οδος"},
        // Digits of every script are word characters; digits-only words are not meaningful.
        {"۱۲۳ ۴۵۶ ۷۸۹ ۰", "۱۲۳_۴۵۶_۷۸۹"},
        {"Version 2 of 3 files", "version_files"},
        {"١٢ apples", "١٢_apples"},
        {"²³ ¹", "²³_¹"},
        {"100% done", "100_done"},
        // Python's white space, not U+200B.
        {"x\u00A0y", "x_y"},
        {"a\u200Bb", "ab"},
        {"Hello\tWorld\nAgain", "hello_world_again"},
        {"   padded   text   ", "padded_text"},
        // With no meaningful word, the first words stay as split, punctuation and all.
        {"it's a the of", "it's_a_the"},
        {"\"a\" is \"b\" \"c\"", "\"a\"_is_\"b\""},
        {"open the _temp_ file now", "open__temp__file"},
        {"C++ & C#", "c_c"},
        {"e-mail address", "email_address"},
    };
    // The text is streamed with each failure so the failing case is named.
    for (const KeyCase& c : cases) {
        EXPECT_EQ(KeyGenerator::generate_key_from_text(c.text), c.key) << c.text;
    }
}

TEST(KeyGeneratorTest, VeryLongTexts) {
    // One long word stays whole (normal form); a long sentence keeps three meaningful words.
    EXPECT_EQ(KeyGenerator::generate_key_from_text(std::string(5000, 'w')), std::string(5000, 'w'));
    std::string sentence;
    for (int i = 0; i < 400; ++i) sentence += "Lorem ipsum dolor sit amet ";
    EXPECT_EQ(KeyGenerator::generate_key_from_text(sentence), "lorem_ipsum_dolor");
    std::string stops;
    for (int i = 0; i < 300; ++i) stops += "The ";
    // Three hundred leading "The " words are all dropped, leaving only "end": stop words are
    // skipped however many there are.
    EXPECT_EQ(KeyGenerator::generate_key_from_text(stops + "end"), "end");
}

// A blank or white-space-only text does not take the text_ form but "empty_" plus six lowercase
// hex digits, twelve characters in all; the digits themselves are not pinned here.
TEST(KeyGeneratorTest, BlankTextGivesAnEmptyKeyForm) {
    for (const char* blank : {"", "   ", "\t\n"}) {
        const std::string key = KeyGenerator::generate_key_from_text(blank);
        ASSERT_EQ(key.size(), 12u) << key;
        EXPECT_EQ(key.substr(0, 6), "empty_");
        EXPECT_EQ(key.find_first_not_of("0123456789abcdef", 6), std::string::npos) << key;
    }
}

// Wraps (id, text) pairs as KeySources with every text present; entries with an absent text are
// built by hand, as in ListCases.
std::vector<KeySource> sources(const std::vector<std::pair<Json, const char*>>& items) {
    std::vector<KeySource> out;
    for (const auto& [id, text] : items) out.push_back({id, std::string(text)});
    return out;
}

// Returns the map's entries as a plain vector, so the comparisons include entry order.
std::vector<std::pair<Json, std::string>> entries(const KeyMap& map) {
    return map.entries();
}

TEST(KeyGeneratorTest, RepeatedTextsGetRetrySuffixes) {
    const KeyMap map = KeyGenerator::smart_key_generation(
        sources({{1, "OK"}, {2, "OK"}, {3, "OK"}, {4, " OK "}}), "hierarchical");
    // The third and later: the first 4 hex digits of md5(text + retry number).
    EXPECT_EQ(translate::md5_hex("OK2").substr(0, 4), "b8a8");
    // Trace: id 1 takes "ok"; id 2 finds it used and gets the numeric "_1"; id 3 gets the hash
    // suffix checked above. Id 4, " OK ", trims to the same base "ok", so it too takes a hash
    // suffix rather than a new number.
    const std::vector<std::pair<Json, std::string>> expected = {
        {1, "ok"}, {2, "ok_1"}, {3, "ok_b8a8"}, {4, "ok_e1a8"}};
    EXPECT_EQ(entries(map), expected);
}

TEST(KeyGeneratorTest, ListCases) {
    struct ListCase {
        const char* name;
        std::vector<KeySource> input;
        std::vector<std::pair<Json, std::string>> expected;
    };
    // For "no id", the missing id is entered as 0, the map's size at that point, and the blank id
    // 5 adds nothing. For the repeated id, the first "AAA" claims "aaa", so id 2's "AAA" still
    // gets "aaa_1" after id 1 moves to "bbb".
    const std::vector<ListCase> cases = {
        {"case differs only", sources({{1, "Save"}, {2, "save"}}), {{1, "save"}, {2, "save_1"}}},
        {"punctuation only",
         sources({{1, "!!!"}, {2, "..."}}),
         {{1, "text_d41d8c"}, {2, "text_d41d8c_1"}}},
        {"blank and missing texts are left out",
         {{Json(1), std::string("  ")}, {Json(2), std::nullopt}, {Json(3), std::string("Go")}},
         {{3, "go"}}},
        {"no id: entered under the map's size",
         {{std::nullopt, std::string("Hi")},
          {Json(5), std::string(" ")},
          {Json(6), std::string("Yo")}},
         {{0, "hi"}, {6, "yo"}}},
        {"a repeated id replaces the entry; its earlier key stays used",
         sources({{1, "AAA"}, {1, "BBB"}, {2, "AAA"}}),
         {{1, "bbb"}, {2, "aaa_1"}}},
        {"ids keep their type", sources({{1, "One"}, {"1", "Two"}}), {{1, "one"}, {"1", "two"}}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(entries(KeyGenerator::smart_key_generation(c.input)), c.expected) << c.name;
    }
}

// Any strategy name, even an unknown one, yields the same map, and equal input gives equal output,
// so no used-key state carries from one call to the next.
TEST(KeyGeneratorTest, StrategyChangesNothingAndRunsRepeat) {
    const auto input = sources({{1, "Save file"}, {2, "Open"}, {3, "Save file"}, {4, "x"}});
    const auto first = entries(KeyGenerator::smart_key_generation(input, "text_only"));
    EXPECT_EQ(entries(KeyGenerator::smart_key_generation(input, "hierarchical")), first);
    EXPECT_EQ(entries(KeyGenerator::smart_key_generation(input, "my own")), first);
}

TEST(KeyGeneratorTest, RecordListTreatsNullIdAsAbsent) {
    auto a = std::make_shared<StringRecord>();
    a->text = "Hello";
    auto b = std::make_shared<StringRecord>();
    b->id = 7;
    b->text = "Hello";
    const KeyMap map = KeyGenerator::smart_key_generation(StringRecordList{a, b}, "hierarchical");
    // Record a never sets an id, so it is entered as 0, the map's size when it arrives; the ASSERT
    // keeps the dereference below from running on a missing entry.
    ASSERT_NE(map.find(Json(0)), nullptr);
    EXPECT_EQ(*map.find(Json(0)), "hello");
    EXPECT_EQ(*map.find(Json(7)), "hello_1");
    EXPECT_EQ(*map.find(Json(7.0)), "hello_1");  // like a Python dict: 7 == 7.0
    EXPECT_EQ(map.find(Json(nullptr)), nullptr);
}

// Every default-length key here is at most 30 characters; the two cut ones end in "..." at exactly
// 30, e.g. 20 letters, "_", "locali" and "...".
TEST(KeyGeneratorTest, DisplayKeys) {
    const KeyCase cases[] = {
        {"Save File", "save_file"},
        {"Internationalization localization", "internationalization_locali..."},
        {"Supercalifragilistic expialidocious wonderfully", "supercalifragilistic_wonder..."},
        {"alpha beta gamma", "alpha_beta_gamma"},
        {"Extraordinarily long words everywhere today", "extraordinarily_long_words"},
        {"Wonderful magnificent spectacular", "wonderful_spectacular"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(KeyGenerator::generate_key_for_display(c.text), c.key) << c.text;
    }
    // "alpha_gamma" is 11 characters and fits a limit of 11; with 10 it is cut to seven characters
    // plus "...".
    EXPECT_EQ(KeyGenerator::generate_key_for_display("alpha beta gamma", 11), "alpha_gamma");
    EXPECT_EQ(KeyGenerator::generate_key_for_display("alpha beta gamma", 10), "alpha_g...");
}

}  // namespace
}  // namespace vantorell::i18n
