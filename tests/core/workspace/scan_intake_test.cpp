/*
 * Tests the path from scan results to stored records. rows_from_pattern_items numbers pattern scan
 * items from 1 into text rows, and records_from_rows turns those rows into StringRecord objects.
 * merge_new_records appends only texts not yet in the list. workspace_figures and
 * scan_completed_text summarise the list for the completion box.
 */
#include "core/workspace/scan_intake.h"

#include <gtest/gtest.h>

namespace vantorell::workspace {
namespace {
using Json = nlohmann::ordered_json;

scan::PatternScanItem item(const std::string& text, const std::string& file, std::int64_t line) {
    scan::PatternScanItem i;
    i.text = text;
    i.original = text;
    i.file = file;
    i.line = line;
    i.language = "Python";
    i.framework = "python";
    return i;
}

TEST(ScanIntake, FullScanItemsBecomeNumberedUntranslatedRecords) {
    const auto rows = rows_from_pattern_items({item("Save file", "/p/a.py", 3), item("Open", "/p/b.py", 9)});
    ASSERT_EQ(rows.size(), 2u);
    // Ids and row numbers are 1-based strings in the row; the record's id becomes a JSON number.
    EXPECT_EQ(rows[1].id, "2");
    EXPECT_EQ(rows[1].row, "2");
    EXPECT_EQ(rows[1].element, "string");
    EXPECT_EQ(rows[1].line, "9");

    const auto records = records_from_rows(rows);
    ASSERT_EQ(records.size(), 2u);
    // ordered_json keeps the key order, so the whole dump can be compared. file_name is the base
    // name of file.
    EXPECT_EQ(to_json(records[1]).dump(),
              R"({"id":2,"text":"Open","file":"/p/b.py","file_name":"b.py","line":"9",)"
              R"("replace_start":null,"replace_end":null,"replace_strategy":"line",)"
              R"("syntax":"unknown","framework":"python","element":"string","context":"",)"
              R"("status":"untranslated","translation":""})");
}

TEST(ScanIntake, LaterScansAppendOnlyNewTextsWithFollowingIds) {
    i18n::StringRecordList all;
    // Into an empty list all three are added, and the call returns how many were added.
    EXPECT_EQ(merge_new_records(all, records_from_rows(rows_from_pattern_items(
                                          {item("A", "f", 1), item("X", "f", 2), item("Y", "f", 3)}))),
              3u);
    const auto first = all[0];
    // A is skipped because its text is already listed, even though it comes from another file.
    // Both B items are appended, with ids 4 and 5.
    EXPECT_EQ(merge_new_records(all, records_from_rows(rows_from_pattern_items(
                                          {item("A", "g", 1), item("B", "g", 2), item("B", "g", 3)}))),
              2u);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], first);  // the same record object is kept
    EXPECT_EQ(all[3]->id, Json(4));
    EXPECT_EQ(all[4]->id, Json(5));
    EXPECT_EQ(all[4]->text, "B");
    // An empty batch adds nothing.
    EXPECT_EQ(merge_new_records(all, {}), 0u);
}

TEST(ScanIntake, FiguresAndTheCompletedBox) {
    i18n::StringRecordList all;
    std::vector<scan::PatternScanItem> items;
    // Alternating between /a and /b gives two distinct files.
    for (int i = 0; i < 1234; ++i) items.push_back(item("t" + std::to_string(i), i % 2 ? "/a" : "/b", 1));
    merge_new_records(all, records_from_rows(rows_from_pattern_items(items)));
    const auto figures = workspace_figures(all, 2.25);
    EXPECT_EQ(figures.files, 2);
    EXPECT_EQ(figures.strings, 1234);
    EXPECT_EQ(figures.languages, 1);
    // 2.25 shown with one decimal gives 2.2.
    EXPECT_EQ(figures.time, "2.2 seconds");
    EXPECT_EQ(scan_completed_text(figures),
              "📊 Strings: 1,234\n📁 Files: 2\n🌐 Languages: 1\n⏱️ Time: 2.2 seconds");
    // With no time the text is 0s.
    EXPECT_EQ(workspace_figures({}, std::nullopt).time, "0s");

    i18n::StringRecordList no_files;
    merge_new_records(no_files, records_from_rows(rows_from_pattern_items({item("abc", "", 1)})));
    // An empty file path is not counted as a file.
    EXPECT_EQ(workspace_figures(no_files, 1.0).files, 0);
}

}  // namespace
}  // namespace vantorell::workspace
