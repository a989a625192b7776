/*
 * Tests the JSON helpers: dump_json with its default two-space layout or with -1 for one compact
 * line, the replacement of invalid UTF-8 by U+FFFD instead of an error, and a write and read round
 * trip through files in a temporary folder.
 */
#include "core/io/json_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vantorell::io {
namespace {
using vantorell::testing::read_all;
using vantorell::testing::TempDir;

TEST(JsonFile, DumpsInTheProgramsStyle) {
    Json value;
    value["name"] = "سلام 😀";
    value["list"] = Json::array({1, 2.5, "a/b"});
    value["empty"] = Json::object();
    value["ctrl"] = "tab\there";
    EXPECT_EQ(dump_json(value),
              "{\n"
              "  \"name\": \"سلام 😀\",\n"
              "  \"list\": [\n"
              "    1,\n"
              "    2.5,\n"
              "    \"a/b\"\n"
              "  ],\n"
              "  \"empty\": {},\n"
              "  \"ctrl\": \"tab\\there\"\n"
              "}");
    // An indent of -1 gives the compact form, with no space after commas or colons.
    EXPECT_EQ(dump_json(Json::array({1, "x"}), -1), "[1,\"x\"]");
}

TEST(JsonFile, InvalidUtf8IsReplacedNotFatal) {
    Json value = {{"bad", std::string("a\xff" "b")}};
    EXPECT_EQ(dump_json(value, -1), "{\"bad\":\"a\uFFFDb\"}");
}

TEST(JsonFile, WritesAndReadsBack) {
    TempDir dir;
    const Json value = {{"z", 1}, {"a", "متن"}};
    ASSERT_TRUE(write_json_file(dir / "f.json", value));
    EXPECT_EQ(read_all(dir / "f.json").back(), '}');
    // The extra arguments give indent 2 and ask for a trailing line break, which the plain write
    // above leaves off.
    ASSERT_TRUE(write_json_file(dir / "g.json", value, 2, true));
    EXPECT_EQ(read_all(dir / "g.json").back(), '\n');

    // Reading back must give equal values, and a file that does not parse throws the library's
    // exception rather than returning an empty value.
    const Json back = read_json_file(dir / "f.json");
    EXPECT_EQ(back, value);
    EXPECT_EQ(back.begin().key(), "z");  // key order kept

    dir.write("broken.json", "{not json");
    EXPECT_THROW(read_json_file(dir / "broken.json"), nlohmann::json::exception);
}

}  // namespace
}  // namespace vantorell::io
