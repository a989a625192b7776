/*
 * Tests normalize_string, which turns a loose scan item into a StringRecord with fixed fields, and
 * normalize_scan_results, which does the same for a list and assigns ids; to_json writes a record
 * back in a fixed key order, with a default for each field the input lacks.
 */
#include "core/i18n/normalizer.h"

#include <gtest/gtest.h>

namespace vantorell::i18n {
namespace {
using Json = nlohmann::ordered_json;

TEST(Normalizer, EmptyInputGetsEveryDefaultInKeyOrder) {
    // The second argument supplies the id; without it the id stays null, as the next check shows.
    const Json record = to_json(normalize_string(Json::object(), 7));
    EXPECT_EQ(record.dump(),
              R"({"id":7,"text":"","file":"","file_name":"","line":null,"replace_start":null,)"
              R"("replace_end":null,"replace_strategy":"file_text","syntax":"unknown",)"
              R"("framework":"general","element":"text","context":"","status":"untranslated",)"
              R"("translation":""})");
    EXPECT_TRUE(to_json(normalize_string(Json::object()))["id"].is_null());
}

TEST(Normalizer, ReplaceStrategy) {
    struct Case {
        Json input;
        const char* strategy;
    };
    // exact needs both replace_start and replace_end to be non-null; otherwise a present line key,
    // even 0 or an empty string, gives line, and with neither the strategy is file_text.
    const Case cases[] = {
        {{{"line", 0}}, "line"},
        {{{"line", ""}}, "line"},
        {{{"line", "12"}, {"replace_start", 3}}, "line"},  // a start without an end
        {{{"replace_start", 3}, {"replace_end", 9}}, "exact"},
        {{{"replace_start", nullptr}, {"replace_end", 9}}, "file_text"},
        {Json::object(), "file_text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalize_string(c.input).replace_strategy, c.strategy) << c.input.dump();
    }
    // The line keeps its type.
    EXPECT_EQ(normalize_string({{"line", "12"}}).line, Json("12"));
    EXPECT_EQ(normalize_string({{"line", 12}}).line, Json(12));
}

TEST(Normalizer, StatusAndTranslation) {
    struct Case {
        Json input;
        const char* status;
        const char* translation;
    };
    // An empty or absent status is derived: translated when the translation ends up non-empty,
    // untranslated otherwise, while a non-empty status such as New is kept. A non-empty translated
    // key wins over translation; an empty or null one falls back to it.
    const Case cases[] = {
        {{{"status", ""}, {"translation", "سلام"}}, "translated", "سلام"},
        {{{"status", ""}}, "untranslated", ""},
        {{{"status", "New"}}, "New", ""},
        {{{"translated", "A"}, {"translation", "B"}}, "translated", "A"},
        {{{"translated", ""}, {"translation", "B"}}, "translated", "B"},
        {{{"translated", nullptr}, {"translation", nullptr}}, "untranslated", ""},
    };
    for (const auto& c : cases) {
        const StringRecord r = normalize_string(c.input);
        EXPECT_EQ(r.status, c.status) << c.input.dump();
        EXPECT_EQ(r.translation, c.translation) << c.input.dump();
    }
}

TEST(Normalizer, PresentNullDiffersFromAbsent) {
    // A present null framework stays empty instead of taking the general default, and type fills
    // element only when element itself is absent.
    const StringRecord r = normalize_string({{"framework", nullptr}, {"type", "string"}});
    EXPECT_FALSE(r.framework.has_value());
    EXPECT_EQ(r.element, "string");
    EXPECT_EQ(normalize_string({{"element", "button"}, {"type", "string"}}).element, "button");
    EXPECT_EQ(normalize_string(Json::object()).framework, "general");
}

TEST(Normalizer, ListKeepsGivenIdsAndNumbersTheRest) {
    // Items without an id take their one-based place in the list, so the third item gets 3
    // although the second carried 42; file_name is the last part of the file path.
    const auto records = normalize_scan_results(
        {{{"text", "a"}, {"file", "/p/src/app.py"}}, {{"id", 42}, {"text", "b"}}, {{"text", "c"}}});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].id, Json(1));
    EXPECT_EQ(records[0].file_name, "app.py");
    EXPECT_EQ(records[1].id, Json(42));
    EXPECT_EQ(records[2].id, Json(3));
    EXPECT_TRUE(normalize_scan_results({}).empty());
    // Keys the record does not carry are dropped.
    EXPECT_FALSE(to_json(normalize_string({{"original_data", {{"x", 1}}}})).contains("original_data"));
}

}  // namespace
}  // namespace vantorell::i18n
