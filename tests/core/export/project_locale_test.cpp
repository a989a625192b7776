/*
 * Tests the project-locale export: build_project_locale turns records into a JSON document of
 * translations and metadata and stamps each keyed record's vantorell_key; locale_code_of takes the
 * language code from a label; export_project_locale writes the document under the project root and
 * reports on the console. A fixed moment keeps the generated_at stamp stable, so whole documents
 * compare exactly.
 */
#include "core/export/project_locale.h"

#include <gtest/gtest.h>

#include "core/translate/md5.h"
#include "export_test_support.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace vantorell::exports {
namespace {

namespace fs = std::filesystem;
using testing::fixed_moment;
using testing::make_record;
using Json = io::Json;

TEST(ProjectLocaleTest, BuildsKeysValuesAndStamps) {
    const i18n::StringRecordList records = {
        make_record({11, "Save file", "ذخیره فایل"}),
        make_record({12, "   "}),
        make_record({13, "  Save file  "}),  // same text: a second key, value the trimmed text
        make_record({14, "Open", "from translation", {}, "from translated"}),
        make_record({nullptr, "No id here", "", {}, {}, "/p/src/view.tsx", "42"}),
    };
    const ProjectLocale locale = build_project_locale(records, "de", fixed_moment());

    // The id-less record is keyed from its file's stem, its line and the first six hex digits of
    // its text's md5.
    const Json expected_translations = {
        {"save_file", "ذخیره فایل"},
        {"save_file_1", "Save file"},
        {"open", "from translated"},  // `translated` comes first here
        {"view_42_" + translate::md5_hex("No id here").substr(0, 6), "No id here"},
    };
    EXPECT_EQ(locale.document["translations"], expected_translations);
    EXPECT_EQ(locale.document["metadata"], Json({{"generated_by", "Vantorell"},
                                                 {"language", "de"},
                                                 {"total_strings", 5},
                                                 {"generated_at", "2026-12-14 14:41:05"}}));
    // Five records count toward total_strings but only four get keys: the blank record 12 is
    // counted yet gets no key and no entry.
    EXPECT_EQ(locale.key_count, 4u);
    EXPECT_EQ(records[0]->vantorell_key, "save_file");
    EXPECT_FALSE(records[1]->vantorell_key.has_value());
    EXPECT_EQ(records[2]->vantorell_key, "save_file_1");

    // A second run gives the same keys; earlier stamps are replaced.
    records[0]->vantorell_key = "stale";
    EXPECT_EQ(build_project_locale(records, "de", fixed_moment()).document["translations"],
              expected_translations);
    EXPECT_EQ(records[0]->vantorell_key, "save_file");
}

// The code is the last parenthesized part, so "(Simplified)" is passed over; a label with none
// gives "en"; a code holding a slash, or nothing at all, throws invalid_argument.
TEST(ProjectLocaleTest, LanguageCodesFromLabels) {
    EXPECT_EQ(locale_code_of("German (de)"), "de");
    EXPECT_EQ(locale_code_of("Chinese (Simplified) (zh-CN)"), "zh-CN");
    EXPECT_EQ(locale_code_of("Persian"), "en");
    for (const char* label : {"Evil (../x)", "Odd (a/b)", "Empty ()"}) {
        EXPECT_THROW(locale_code_of(label), std::invalid_argument) << label;
    }
}

TEST(ProjectLocaleTest, WritesTheFileAndReportsOnTheConsole) {
    vantorell::testing::TempDir root;
    i18n::StringRecordList records;
    for (const char* text : {"One", "Two", "Three", "Four", "Five", "Six",
                             "A very long text that goes on and on well beyond fifty characters"}) {
        records.push_back(make_record({static_cast<int>(records.size() + 1), text}));
    }
    vantorell::testing::ConsoleCapture console;
    const auto result =
        export_project_locale(records, root.path(), "Chinese (Simplified) (zh-CN)", fixed_moment());

    // The file goes to vantorell/locale/<code>.json under the root, with the code from
    // locale_code_of.
    EXPECT_EQ(result.path, root / "vantorell" / "locale" / "zh-CN.json");
    EXPECT_EQ(result.key_count, 7u);
    const std::string written = vantorell::testing::read_all(result.path);
    // Written indented, starting with "{", a newline and a space, and with no trailing newline.
    EXPECT_EQ(written.substr(0, 3), "{\n ");
    EXPECT_NE(written.back(), '\n');
    EXPECT_EQ(Json::parse(written)["metadata"]["language"], "zh-CN");
    EXPECT_EQ(project_locale_message(result), "✅ Language file created with readable keys:\n" +
                                                  result.path.string() +
                                                  "\n\n📊 Total keys: 7\n🌐 Language: zh-CN");

    const std::vector<std::string> expected_head = {
        "🌍 Vantorell locale created: " + result.path.string(),
        "🔑 Keys generated: 7 (Readable keys)",
        "\n📋 Sample keys generated:",
        "  1. one",
        "     → One...",
    };
    const auto lines = console.lines();
    // Three header lines, then two lines per sample (key and value); only five of the seven
    // records are sampled.
    ASSERT_EQ(lines.size(), 3u + 2 * 5);  // five samples of seven
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), expected_head);
    EXPECT_EQ(lines.back(), "     → Five...");

    // The long value is cut at 50 characters in the console sample only.
    i18n::StringRecordList long_one = {records.back()};
    vantorell::testing::ConsoleCapture second;
    // "English" has no parenthesized code, so this file is en.json.
    export_project_locale(long_one, root.path(), "English", fixed_moment());
    // The 50 characters end at the "f" of "fifty", and "..." follows.
    EXPECT_EQ(second.lines().back(),
              "     → A very long text that goes on and on well beyond f...");
    EXPECT_TRUE(fs::exists(root / "vantorell" / "locale" / "en.json"));
}

TEST(ProjectLocaleTest, FailureKeepsStampsAndTheEarlierFile) {
    vantorell::testing::TempDir root;
    const i18n::StringRecordList records = {make_record({1, "Hello"})};
    export_project_locale(records, root.path(), "German (de)", fixed_moment());
    const fs::path file = root / "vantorell" / "locale" / "de.json";
    const std::string before = vantorell::testing::read_all(file);

    // A folder where the locale folder should be created is a plain file.
    vantorell::testing::TempDir other;
    other.write("vantorell", "not a folder");
    // Cleared so the check at the end shows a fresh stamp.
    records[0]->vantorell_key.reset();
    EXPECT_THROW(export_project_locale(records, other.path(), "German (de)", fixed_moment()),
                 std::runtime_error);
    // A failure under another root leaves the first root's file byte for byte as it was.
    EXPECT_EQ(vantorell::testing::read_all(file), before);

    // The target itself is a folder: stamped first, then the write fails.
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_THROW(export_project_locale(records, root.path(), "German (de)", fixed_moment()),
                 std::runtime_error);
    // Stamps are not rolled back when the write throws.
    EXPECT_EQ(records[0]->vantorell_key, "hello");
}

}  // namespace
}  // namespace vantorell::exports
