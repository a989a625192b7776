/*
 * Tests the cache document reader and writer against the general JSON type io::Json. Any input it
 * accepts must, after parse_cache_document and serialize_cache_document, give the same text as
 * io::Json::parse followed by io::dump_json, and any input it rejects must throw the library's
 * parse_error. Separate cases cover key order with repeated keys, EntryTable's order after erase
 * and reinsert, and UnusableCacheDocument for valid JSON whose shape cannot hold a cache.
 */
#include "core/translate/cache_document.h"

#include <gtest/gtest.h>

namespace vantorell::translate {
namespace {

TEST(CacheDocument, WritesExactlyWhatTheJsonStyleWrites) {
    const std::string text = R"({
  "version": "1.0",
  "translations": {
    "k1": {"original_text": "سلام 😀", "n": [1, {"a": []}], "e": {}, "c": "tab\tnew\nline"},
    "k2": "not an entry",
    "k3": []
  },
  "custom": {"x": [1, 2.5, null, true]},
  "stats": {"misses": 1, "hits": 2}
})";
    const CacheDocument doc = parse_cache_document(text);
    EXPECT_EQ(serialize_cache_document(doc), io::dump_json(io::Json::parse(text)));
    // Entries that are not objects, k2 a string and k3 an array, are still kept and counted, so
    // the size is 3.
    EXPECT_EQ(doc.translations.size(), 3u);

    CacheDocument empty;
    // A default document writes as an empty object; ensure_translations adds an empty translations
    // member, written with two-space indentation.
    EXPECT_EQ(serialize_cache_document(empty), "{}");
    empty.ensure_translations();
    EXPECT_EQ(serialize_cache_document(empty), "{\n  \"translations\": {}\n}");
}

TEST(CacheDocument, ReadsEveryJsonFormLikeTheGeneralParser) {
    // 300 levels of nesting check that the reader does not give up on depth where the general
    // parser succeeds.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string cases[] = {
        R"({"translations": {"k": {"s": "a\"b\\c\/d\b\f\n\r\t\u00e9\ud83d\ude00\u0000 سلام"}}})",
        R"({"n": [0, -0, 7, -5, 18446744073709551615, -9223372036854775808, 1.5, -2.5e3, 1E2,
                  18446744073709551616, -9223372036854775809]})",
        R"({"a": [true, false, null, [], {}, [[[]]]], "translations": {"x": [1, {"y": null}]}})",
        " \r\n\t{ \"a\" : 1 , \"b\":[ ] } \n",
        "\xEF\xBB\xBF{\"bom\": 1}",
        R"({"a": 1, "b": {"c": 1, "c": 2}, "a": 3})",
        "{\"deep\": " + deep + "}",
    };
    for (const auto& text : cases) {
        EXPECT_EQ(serialize_cache_document(parse_cache_document(text)),
                  io::dump_json(io::Json::parse(text)))
            << text;
    }
    // Leading zeros, lone surrogates, raw control characters, trailing commas, trailing text, a
    // missing colon, an unclosed array, a truncated literal, an unknown escape, a bare minus and
    // empty input must all be rejected.
    const std::string invalid[] = {
        "{\"a\": 01}",
        "{\"a\": \"\\ud800\"}",
        "{\"a\": \"\\udc00x\"}",
        "{\"a\": \"x\ty\"}",
        "{\"a\": 1,}",
        "{} x",
        "{\"a\" 1}",
        "[1, 2",
        "tru",
        "\"\\x\"",
        "{\"a\": -}",
        "",
    };
    for (const auto& text : invalid) {
        EXPECT_THROW(parse_cache_document(text), io::Json::parse_error) << text;
    }
}

TEST(CacheDocument, KeepsOrderAndTakesTheLastOfRepeatedKeys) {
    const CacheDocument doc = parse_cache_document(
        R"({"translations": {"b": {"v": 1}, "a": {"v": 2}, "b": {"v": 3}}, "version": "1.2"})");
    std::vector<std::string> keys;
    doc.translations.for_each(
        [&](const std::string& key, const io::Json&) { keys.push_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));  // a repeated key keeps its first place
    EXPECT_EQ(doc.translations.find("b")->at("v"), 3);
    // The top-level object keeps file order, so translations comes before version.
    EXPECT_EQ(doc.top.begin().key(), "translations");
}

TEST(CacheDocument, EntryTableReinsertsRemovedKeysAtTheEnd) {
    EntryTable table;
    for (int i = 0; i < 200; ++i) table.put("k" + std::to_string(i), i);
    // 200 keys with 150 erased leave 50, and erasing k0 a second time reports false.
    for (int i = 0; i < 150; ++i) EXPECT_TRUE(table.erase("k" + std::to_string(i)));
    EXPECT_FALSE(table.erase("k0"));
    table.put("k0", -1);
    table.put("k150", 150150);
    std::vector<std::string> keys;
    table.for_each([&](const std::string& key, const io::Json&) { keys.push_back(key); });
    ASSERT_EQ(keys.size(), 51u);
    // k0 was erased and put back, so it goes to the end. k150 only had its value replaced and
    // keeps its place at the front. 50 survivors plus k0 make 51.
    EXPECT_EQ(keys.front(), "k150");
    EXPECT_EQ(keys.back(), "k0");
    EXPECT_EQ(*table.find("k150"), 150150);
    EXPECT_EQ(table.find("k1"), nullptr);
}

TEST(CacheDocument, RejectsFilesThatCannotServeAsACache) {
    const std::string unusable[] = {
        "[1, 2]",
        "\"text\"",
        R"({"translations": [1]})",
        R"({"translations": 5})",
        R"({"stats": []})",
        "{\"translations\": {\"k\": \"a\xff\"}}",
    };
    for (const auto& text : unusable) {
        EXPECT_THROW(parse_cache_document(text), UnusableCacheDocument) << text;
    }
    EXPECT_THROW(parse_cache_document("{not json"), io::Json::parse_error);
    EXPECT_NO_THROW(parse_cache_document("{}"));
}

}  // namespace
}  // namespace vantorell::translate
