/*
 * Tests dispatch_scan_event, which turns one named scan event and its JSON data into an action for
 * the window. The action holds an optional status (message, colour, progress and file details), an
 * optional strings counter text and, on completion, optional figures. Missing fields fall back to
 * defaults such as Unknown or 0. An unknown event name yields an action with no status.
 */
#include "core/workspace/scan_dispatch.h"

#include <gtest/gtest.h>

namespace vantorell::workspace {
namespace {
using Json = nlohmann::ordered_json;

TEST(ScanDispatch, StartAndLanguageEvents) {
    // The third argument is the scan time in seconds, which only the completion events use.
    auto a = dispatch_scan_event("start_scan", {{"project_name", "shop"}, {"scan_type", "full"}}, {});
    ASSERT_TRUE(a.status);
    EXPECT_EQ(a.status->message, "🔍 Starting Scan full: shop");
    EXPECT_EQ(a.status->scan_type, "full");
    EXPECT_EQ(a.status->progress, 0.0);

    a = dispatch_scan_event("start_fallback_scan", Json::object(), {});
    EXPECT_EQ(a.status->message, "🔄 Starting Scan fallback: Unknown");

    // The second language event has no language: the default shows.
    a = dispatch_scan_event("scan_language", {{"total_files", 3}, {"frameworks", {"python"}}}, {});
    EXPECT_EQ(a.status->message, "🌐 Scanning language: Unknown");
    EXPECT_EQ(a.status->color, "#f39c12");
}

TEST(ScanDispatch, FileEventsReportProgressAndTheFile) {
    const std::string long_name = std::string(45, 'x') + ".py";
    auto a = dispatch_scan_event("scan_file",
                                 {{"file_index", 1}, {"total_files", 4},
                                  {"file_path", "/p/src/" + long_name}, {"total_strings", 1200},
                                  {"current_language", "Python"}},
                                 {});
    EXPECT_EQ(a.status->message, "📁 Processing file 1 of 4");
    // Progress is file_index over total_files times 100, so 1 of 4 gives 25.
    EXPECT_EQ(a.status->progress, 25.0);
    // The 48-character base name is over the limit, so it shows as "..." plus its last 37
    // characters, 40 in all.
    EXPECT_EQ(a.status->current_file, "..." + long_name.substr(long_name.size() - 37));
    EXPECT_EQ(a.status->total_files, 1);
    EXPECT_EQ(a.status->total_strings, 1200);
    EXPECT_EQ(a.status->current_language, "Python");

    a = dispatch_scan_event("scanning_gui_file", {{"file_index", 2}, {"total_files", 4}}, {});
    EXPECT_EQ(a.status->message, "🎨 Processing file 2 of 4");
    EXPECT_EQ(a.status->progress, 50.0);
    EXPECT_EQ(a.status->total_strings, 0);
    EXPECT_FALSE(a.status->current_language);

    // A total of 0 gives progress 0 rather than a division by zero.
    a = dispatch_scan_event("scan_file", {{"file_index", 0}, {"total_files", 0}}, {});
    EXPECT_EQ(a.status->progress, 0.0);

    a = dispatch_scan_event("strings_found", {{"total_strings", 12345}}, {});
    EXPECT_FALSE(a.status);
    EXPECT_EQ(a.strings_counter, "📝strings: 12,345");
}

TEST(ScanDispatch, CompletionWritesFigures) {
    // 3.04 seconds is shown with one decimal as 3.0.
    auto a = dispatch_scan_event("scan_complete", {{"total_files", 7}, {"total_strings", 99}}, 3.04);
    EXPECT_EQ(a.status->message, "🎉 Full scan scan completed! 7 files, 99 strings");
    EXPECT_EQ(a.status->progress, 100.0);
    ASSERT_TRUE(a.figures);
    EXPECT_EQ(a.figures->files, 7);
    EXPECT_EQ(a.figures->strings, 99);
    EXPECT_EQ(a.figures->time, "3.0 seconds");

    // The GUI completion counts elements instead of strings and writes the time with "sec".
    a = dispatch_scan_event("gui_scan_complete", {{"total_files", 2}, {"total_elements", 5}}, 1.0);
    EXPECT_EQ(a.status->message, "✨ GUI scan completed! 5 elements in 2 files");
    EXPECT_EQ(a.figures->time, "1.0 sec");

    EXPECT_FALSE(dispatch_scan_event("something_else", Json::object(), {}).status);
}

}  // namespace
}  // namespace vantorell::workspace
