/*
 * Tests the results workspace that scans fill, on the ScannedWindowTest fixture, whose
 * run_full_scan drives a full scan of a given folder. Each test gets its own project folder.
 * Scanned texts are records shared by several lists on the window and listed through the strings
 * tab's model. The tests check a run's dialogs and status lines in order, ids across runs, start
 * checks, stopping, failure notices, filters and search, progress events and a very large result.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "gui/models/string_list_model.h"
#include "gui/scan_runs.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/scan_tab.h"
#include "gui/tabs/strings_tab.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"
#include "support/scanned_window.h"

namespace vantorell::gui {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using vantorell::testing::ConsoleCapture;
using vantorell::testing::TempDir;

class ScanWorkspaceTest : public vantorell::testing::ScannedWindowTest {
protected:
    // Shortcut to the strings tab inside the results tab, where the list model and the count
    // labels live.
    StringsTab* strings() { return window->results_tab->strings_tab; }

    TempDir project;
};

TEST_F(ScanWorkspaceTest, FullScanFillsTheWorkspace) {
    // Three literals over two files, two in app.py and one in lib/util.py, using both quote
    // styles.
    project.write("app.py", "title = \"Save file\"\nmsg = 'Open project'\n");
    project.write("lib/util.py", "x = \"Cancel\"\n");
    run_full_scan(project.path());

    const auto box = dialogs.last("info");
    EXPECT_EQ(box.title, "scan completed");
    EXPECT_TRUE(box.text.startsWith("📊 Strings: 3\n📁 Files: 2\n🌐 Languages: 1\n⏱️ Time: "));
    const auto ask = dialogs.last("ask_yes_no");
    EXPECT_EQ(ask.title, "Start Scan");
    EXPECT_TRUE(ask.text.startsWith("📊 Estimated strings: "));
    EXPECT_TRUE(ask.text.endsWith("\n\nStart full scan?"));

    ASSERT_EQ(window->all_strings.size(), 3u);
    EXPECT_EQ(window->all_strings[0]->id, Json(1));
    EXPECT_EQ(window->all_strings[2]->id, Json(3));
    // These compare pointers: found_strings, filtered_strings and scan_results hold the very
    // records of all_strings, so a change made through one list shows in all.
    EXPECT_EQ(window->found_strings[1], window->all_strings[1]);
    EXPECT_EQ(window->filtered_strings[2], window->all_strings[2]);
    ASSERT_TRUE(window->scan_results);
    EXPECT_EQ(window->scan_results->strings[0], window->all_strings[0]);
    EXPECT_EQ(window->current_scan_type, "full");
    // After a completed scan the notebook switches to index 1, the Results tab.
    EXPECT_EQ(window->notebook->currentIndex(), 1);

    // The figure labels are found again although construction emptied the map.
    EXPECT_EQ(window->stats_labels.value("total_files")->text(), "2");
    EXPECT_EQ(window->stats_labels.value("total_strings")->text(), "3");
    EXPECT_EQ(strings()->total_label->text(), "All disciplines: 3");
    EXPECT_EQ(strings()->percent_label->text(), "0%");

    StringListModel* model = strings()->model;
    ASSERT_EQ(model->rowCount(), 3);
    const auto row = model->row_cells(0);
    EXPECT_EQ(row[workspace::kColId], "1");
    EXPECT_EQ(row[workspace::kColStatus], "⏳ Not translated");
    EXPECT_EQ(row[workspace::kColText], "Save file");
    EXPECT_EQ(row[workspace::kColFile], "app.py");
    EXPECT_EQ(row[workspace::kColLine], "1");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Original Text");

    EXPECT_TRUE(window->scan_tab->scan_btn->isEnabled());
    EXPECT_FALSE(window->scan_tab->stop_btn->isEnabled());
    EXPECT_EQ(window->status_bar->status_label->text(),
              "🚀 The system is ready - Choose for full scan or just GUI");
}

TEST_F(ScanWorkspaceTest, StatusTextsOfTheMainEventsInOrder) {
    project.write("a.py", "x = \"First text\"\n");
    project.write("b.py", "y = 'Second text'\nz = \"Third text\"\n");
    QStringList messages;
    QObject::connect(window->status_bar, &StatusBar::message_changed,
                     [&](const QString& text) { messages << text; });
    run_full_scan(project.path());

    const std::string name = project.path().filename().string();
    const QStringList expected = {
        "🚀 The system is ready - Choose for full scan or just GUI",
        "🔍 Estimating project size...",
        QString::fromStdString("🔍 🔍 Starting Scan full: " + name),
        QString::fromStdString("🔍 🔍 Starting Scan full: " + name),
        "🔍 🌐 Scanning language: all",
        "🔍 🌐 Scanning language: Unknown",
        "🔍 📁 Processing file 2 of 2",
        "🔍 🎉 Full scan scan completed! 2 files, 3 strings",
        "✅ 3 The string is displayed - scan: Full scan",
        "✅ Scan completed: 2 files, 3 strings",
        "🚀 The system is ready - Choose for full scan or just GUI",
    };
    // Per-file messages may be thinned out; the others come in this order.
    qsizetype at = 0;
    // Searching from one past the last match makes the expected list an ordered subsequence: extra
    // or repeated messages between them pass, a reordering fails.
    for (const QString& text : expected) {
        const qsizetype found = messages.indexOf(text, at);
        ASSERT_GE(found, 0) << "missing in order: " << text.toStdString() << "\nall: "
                            << messages.join(" | ").toStdString();
        at = found + 1;
    }
}

TEST_F(ScanWorkspaceTest, ASecondScanAppendsNewTextsWithFollowingIds) {
    project.write("a.py", "x = \"Alpha text\"\n");
    run_full_scan(project.path());
    TempDir second;
    second.write("b.py", "x = \"Alpha text\"\ny = \"Beta text\"\nz = \"Beta text\"\n");
    // The second folder repeats 'Alpha text' and holds 'Beta text' twice; four texts across both
    // runs end as three records whose ids follow the first run's 1 with no gap.
    run_full_scan(second.path());
    ASSERT_EQ(window->all_strings.size(), 3u);
    EXPECT_EQ(window->all_strings[1]->id, Json(2));
    EXPECT_EQ(window->all_strings[2]->id, Json(3));
    EXPECT_TRUE(dialogs.last("info").text.startsWith("📊 Strings: 3\n"));
    // The model finds a row by the id's display text: id 3 is the third row, index 2.
    EXPECT_EQ(strings()->model->row_of_id("3"), 2);
}

TEST_F(ScanWorkspaceTest, StartChecksAndDeclinedConfirmation) {
    window->scan_tab->scan_btn->click();
    // An empty entry and a path that does not exist are both refused before the confirmation
    // dialog, each with its own status line.
    EXPECT_EQ(window->status_bar->status_label->text(), "❌ Please select the project path");
    window->scan_tab->project_entry->setText("   /definitely/not/here  ");
    window->scan_tab->scan_btn->click();
    EXPECT_EQ(window->status_bar->status_label->text(), "❌ There is no project path");
    EXPECT_EQ(dialogs.count("ask_yes_no"), 0);
    EXPECT_FALSE(window->flags->is_scanning);

    window->scan_tab->project_entry->setText(QString::fromStdString(project.path().string()));
    window->scan_tab->scan_btn->click();  // no scripted answer: "No"
    EXPECT_EQ(dialogs.count("ask_yes_no"), 1);
    EXPECT_FALSE(window->flags->is_scanning);
    EXPECT_TRUE(window->scan_tab->scan_btn->isEnabled());
    EXPECT_EQ(window->status_bar->status_label->text(),
              "🚀 The system is ready - Choose for full scan or just GUI");
    // A declined start restores the ready status line and leaves the workspace empty.
    EXPECT_TRUE(window->all_strings.empty());
}

TEST_F(ScanWorkspaceTest, StopEndsTheRunWithoutAnIntake) {
    // 3000 files in 30 folders make the scan last long enough for the stop click to land while it
    // is running.
    for (int i = 0; i < 3000; ++i) {
        project.write("d" + std::to_string(i % 30) + "/f" + std::to_string(i) + ".py",
                      "x = \"Some text number " + std::to_string(i) + "\"\n");
    }
    window->scan_tab->project_entry->setText(QString::fromStdString(project.path().string()));
    dialogs.yes_no_answers.push_back(true);
    window->scan_tab->scan_btn->click();
    EXPECT_FALSE(window->scan_tab->scan_btn->isEnabled());
    EXPECT_TRUE(window->scan_tab->stop_btn->isEnabled());
    window->scan_tab->stop_btn->click();
    // The stopped run's info box arrives asynchronously, so the test waits up to 20 seconds for it
    // and then for the start button to come back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count("info") > 0; }, 20000));
    EXPECT_EQ(dialogs.last("info").title, "The scan stopped");
    EXPECT_EQ(dialogs.last("info").text, "Scan stopped.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->scan_tab->scan_btn->isEnabled(); }, 5000));
    EXPECT_TRUE(window->all_strings.empty());
    EXPECT_TRUE(window->flags->stop_translation);  // the same button stops a translation run
}

TEST_F(ScanWorkspaceTest, FailureNoticeAndUnbuiltScans) {
    ConsoleCapture console;
    // With a 60-character message the dialog shows it whole, while the status line keeps the first
    // 50 characters and adds an ellipsis.
    window->scan_runs->_scan_failed(std::string(60, 'e'));
    EXPECT_EQ(dialogs.last("error").title, "Error in scanning");
    EXPECT_EQ(dialogs.last("error").text, QString(60, 'e'));
    EXPECT_EQ(window->status_bar->status_label->text(),
              "❌ error in scanning: " + QString(50, 'e') + "...");
    EXPECT_TRUE(window->scan_tab->scan_btn->isEnabled());

    window->scan_tab->scan_gui_btn->click();
    window->scan_tab->fallback_scan_btn->click();
    // Neither GUI-only nor fallback scanning runs; each press shows one 'not available' info box.
    EXPECT_EQ(dialogs.count("info"), 2);
    EXPECT_TRUE(dialogs.last("info").text.contains("not available"));
}

TEST_F(ScanWorkspaceTest, FiltersSearchAndClear) {
    project.write("a.py", "a = \"Save the file\"\nb = \"Open project\"\nc = 'Delete file'\n");
    run_full_scan(project.path());
    window->all_strings[1]->status = "Translated";
    window->all_strings[1]->translation = "پروژه";

    StringsTab* tab = strings();
    // Every scanned literal has type string, so the menus filter lists none and the catch-all
    // 'Other cases' lists all three.
    tab->filter_type->setCurrentText("Menus and buttons");  // scanned literals are "string"
    tab->_apply_filters();
    EXPECT_EQ(tab->model->rowCount(), 0);
    tab->filter_type->setCurrentText("Other cases");
    tab->_apply_filters();
    EXPECT_EQ(tab->model->rowCount(), 3);
    tab->filter_type->setCurrentText("All types");

    // The search is trimmed and case-blind: 'FILE' finds 'Save the file' and 'Delete file' but not
    // 'Open project'.
    tab->search_entry->setText("  FILE ");
    tab->_apply_filters();
    ASSERT_EQ(tab->model->rowCount(), 2);
    EXPECT_EQ(tab->model->row_cells(1)[workspace::kColText], "Delete file");
    EXPECT_EQ(tab->total_label->text(), "Total (Filtered): 2");

    tab->search_entry->clear();
    // Only all_strings[1] was marked Translated above, so one row remains and the translated count
    // reads 1.
    tab->filter_status->setCurrentText("Only translated ones");
    tab->_apply_filters();
    ASSERT_EQ(tab->model->rowCount(), 1);
    EXPECT_EQ(tab->model->row_cells(0)[workspace::kColStatus], "Translated");
    EXPECT_EQ(tab->translated_label->text(), "Translated: 1");

    tab->search_entry->setText("nothing like this");
    tab->_apply_filters();
    EXPECT_EQ(tab->model->rowCount(), 0);
    // With no matching rows the total label shows the whole-list count instead of a filtered zero.
    EXPECT_EQ(tab->total_label->text(), "All disciplines: 3");  // falls back to the whole list

    tab->findChild<QPushButton*>("clear_filter_btn")->click();
    EXPECT_EQ(tab->filter_status->currentText(), "All situations");
    EXPECT_TRUE(tab->search_entry->text().isEmpty());
    EXPECT_EQ(tab->model->rowCount(), 3);
    EXPECT_EQ(window->status_bar->status_label->text(), "✅ Treeview updated");
}

TEST_F(ScanWorkspaceTest, ProgressEventsReachTheStatusBar) {
    // Progress is file_index over total_files, so 3 of 4 gives 75 with the Arabic percent sign;
    // 1500 strings get a thousands comma and the path is cut to its file name.
    window->_handle_scan_callback("scan_file", {{"file_index", 3},
                                                {"total_files", 4},
                                                {"file_path", "/p/main.py"},
                                                {"total_strings", 1500},
                                                {"current_language", "Python"}});
    EXPECT_EQ(window->status_bar->status_label->text(), "🔍 📁 Processing file 3 of 4");
    EXPECT_EQ(window->status_bar->progress_percent->text(), "75٪");
    EXPECT_EQ(window->status_bar->string_counter->text(), "📝 Strings: 1,500");
    EXPECT_EQ(window->status_bar->current_file_label->text(), "🔍 Processing: main.py");
    window->_handle_scan_callback("scan_complete", {{"total_files", 4}, {"total_strings", 9}});
    EXPECT_EQ(window->stats_labels.value("total_strings")->text(), "9");
}

TEST_F(ScanWorkspaceTest, ALargeWorkspaceIsListedLazily) {
    // 200000 records go straight to _handle_scan_result without a scan, to check that the model
    // reports every row and still answers lookups at the end.
    std::vector<i18n::StringRecord> records(200000);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].id = i + 1;
        records[i].text = "text " + std::to_string(i);
    }
    window->_handle_scan_result(std::move(records), "full");
    EXPECT_EQ(strings()->model->rowCount(), 200000);
    // The last id, 200000, sits at row 199999 because rows count from zero.
    EXPECT_EQ(strings()->model->row_of_id("200000"), 199999);
    EXPECT_EQ(strings()->model->row_cells(199999)[workspace::kColText], "text 199999");
}

}  // namespace
}  // namespace vantorell::gui
