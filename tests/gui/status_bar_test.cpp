/*
 * Tests the status bar's labels and progress bar: the ready state after construction, how
 * update_status fills or keeps each field depending on what it is given, and what reset_status_bar
 * puts back.
 */
#include "gui/status_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

namespace vantorell::gui {
namespace {

TEST(StatusBar, StartsReadyAndResetsToIdle) {
    StatusBar bar;
    EXPECT_EQ(bar.status_label->text(), "🚀 The system is ready");
    EXPECT_TRUE(bar.status_label->styleSheet().contains("#27ae60"));
    EXPECT_EQ(bar.file_counter->text(), "📁 Files: 0");
    EXPECT_EQ(bar.string_counter->text(), "📝 Fields: 0");
    EXPECT_EQ(bar.progress_percent->text(), "0%");
    EXPECT_EQ(bar.scan_progress->value(), 0);
    EXPECT_TRUE(bar.current_file_label->text().isEmpty());

    // A non-default progress and file count are set first, so the reset below has something to
    // undo.
    bar.update_status({.message = "x", .progress = 80, .total_files = 3});
    bar.reset_status_bar();
    EXPECT_EQ(bar.status_label->text(), "🚀 The system is ready - Choose for full scan or just GUI");
    EXPECT_EQ(bar.file_counter->text(), "📁 Files: 0");
    // The reset percent text is written differently from the "0%" shown right after construction.
    EXPECT_EQ(bar.progress_percent->text(), "۰٪");
    EXPECT_DOUBLE_EQ(bar.progress_value(), 0.0);
}

TEST(StatusBar, UpdateStatusSetsWhatItIsGivenAndClearsFileAndLanguage) {
    StatusBar bar;
    bar.update_status({.message = "🔍 Processing file 3 of 10",
                       .color = "#2ecc71",
                       .progress = 42.7,
                       .current_file = "src/app/main.py",
                       .total_files = 1200,
                       .total_strings = 1200000,
                       .current_language = "Python",
                       .scan_type = "full"});
    // For a full scan the message gets a magnifier prefix, even though this message already starts
    // with one.
    EXPECT_EQ(bar.status_label->text(), "🔍 🔍 Processing file 3 of 10");
    EXPECT_TRUE(bar.status_label->styleSheet().contains("#2ecc71"));
    // Counts are shown with comma thousands separators: 1200 becomes "1,200" and 1200000 becomes
    // "1,200,000".
    EXPECT_EQ(bar.file_counter->text(), "📁 Files: 1,200");
    EXPECT_EQ(bar.string_counter->text(), "📝 Strings: 1,200,000");
    EXPECT_DOUBLE_EQ(bar.progress_value(), 42.7);
    // 42.7 shows as 42, so the percent text drops the fraction rather than rounding it.
    EXPECT_EQ(bar.progress_percent->text(), "42٪");
    EXPECT_EQ(bar.current_file_label->text(), "🔍 Processing: src/app/main.py");
    EXPECT_EQ(bar.current_language_label->text(), "🌐 Language: Python");

    // Files and progress are left out here, so both keep their values, while the gui scan type
    // swaps the status prefix and the counter's word.
    bar.update_status({.message = "done", .total_strings = 0, .scan_type = "gui"});
    EXPECT_EQ(bar.status_label->text(), "🎨 done");
    EXPECT_EQ(bar.file_counter->text(), "📁 Files: 1,200");  // not given: kept
    EXPECT_EQ(bar.string_counter->text(), "🎯 Elements: 0");
    EXPECT_EQ(bar.progress_percent->text(), "42٪");
    EXPECT_TRUE(bar.current_file_label->text().isEmpty());
    EXPECT_TRUE(bar.current_language_label->text().isEmpty());
}

}  // namespace
}  // namespace vantorell::gui
