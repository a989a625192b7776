#include "gui/tabs/editor_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "gui/models/string_list_model.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/scan_tab.h"
#include "gui/tabs/strings_tab.h"
#include "loopback_service.h"
#include "support/temp_dir.h"
#include "support/scanned_window.h"

namespace vantorell::gui {
namespace {
namespace fs = std::filesystem;
using vantorell::testing::FakeTranslateService;
using vantorell::testing::TempDir;

class EditorPanelTest : public vantorell::testing::ScannedWindowTest {
protected:
    void SetUp() override {
        vantorell::testing::loopback_service();
        ScannedWindowTest::SetUp();
        project.write("app.py",
                      "def save(path):\n"
                      "    if path:\n"
                      "        print(\"Saved the file\")\n"
                      "    return \"" + std::string(60, 'w') + "\"\n");
        // The scan must run after the file is written, because every test reads records from
        // `window->all_strings` in scan order.
        run_full_scan(project.path());
    }

    StringsTab* tab() { return window->results_tab->strings_tab; }
    EditorPanel* editor() { return tab()->editor; }
    // Selection goes through the view, so the panel is filled the same way a user click would fill
    // it.
    void select_row(int row) { tab()->results_tree->selectRow(row); }

    TempDir project;
};

TEST_F(EditorPanelTest, SelectingShowsTheTextAndItsCode) {
    select_row(0);
    EXPECT_EQ(editor()->original_text_display->toPlainText(), "Saved the file");
    EXPECT_TRUE(editor()->translation_editor->toPlainText().isEmpty());
    const QString context = editor()->context_display->toPlainText();
    EXPECT_TRUE(context.startsWith("📁 File: app.py\nMain line: 3\n📏 Block: Lines 2-3\n"))
        << context.toStdString();
    editor()->set_context_mode("single");
    // Single mode shows only the matched line, keeps its indentation and marks it with `>>>`.
    EXPECT_EQ(editor()->context_display->toPlainText(), ">>>         print(\"Saved the file\")");
    editor()->set_context_mode("extended");
    EXPECT_TRUE(editor()->context_display->toPlainText().startsWith("   1: def save(path):"));
}

TEST_F(EditorPanelTest, SaveWritesTheRecordAndTheRow) {
    // With nothing selected, saving stops at the selection check before it reads the editor.
    editor()->_save_translation();
    EXPECT_EQ(dialogs.last("warning").text, "Please select an item from the list first");
    select_row(1);
    editor()->translation_editor->setPlainText("   ");
    editor()->_save_translation();
    EXPECT_EQ(dialogs.last("warning").text, "Please enter the translation");
    // A whitespace-only entry is rejected and leaves the record's translation empty.
    EXPECT_TRUE(window->all_strings[1]->translation.empty());

    std::string persian;
    for (int i = 0; i < 90; ++i) persian += "ت";
    editor()->translation_editor->setPlainText(QString::fromStdString("  " + persian + " "));
    // The entry is trimmed before it is stored, so the record holds the 90 characters without the
    // surrounding spaces.
    editor()->_save_translation();
    const auto& record = *window->all_strings[1];
    EXPECT_EQ(record.status, "Translated");
    EXPECT_EQ(record.translation, persian);
    EXPECT_EQ(record.translated, record.translation);
    EXPECT_FALSE(record.context->empty());
    EXPECT_EQ(dialogs.last("info").title, "successful");
    const auto cells = tab()->model->row_cells(1);
    EXPECT_EQ(cells[workspace::kColStatus], "Translated");
    EXPECT_EQ(cells[workspace::kColText], std::string(60, 'w'));
    // The table cell is cut after 77 characters. Each "ت" is 2 UTF-8 bytes, so 90 characters (180
    // bytes) become the first 154 bytes followed by "...". The 60-character source text fits and
    // is shown whole.
    EXPECT_EQ(cells[workspace::kColTranslation], persian.substr(0, 77 * 2) + "...");  // 2 bytes each
    EXPECT_EQ(tab()->translated_label->text(), "Translated: 1");
}

TEST_F(EditorPanelTest, CopyOpenAndRelativePaths) {
    select_row(0);
    editor()->_copy_original_text();
    EXPECT_EQ(dialogs.clipboard, "Saved the file");
    EXPECT_EQ(dialogs.last("info").title, "copied");

    editor()->_open_in_editor();
    // The open request carries the absolute path of the scanned file.
    EXPECT_EQ(dialogs.last("open_path").title, QString::fromStdString((project / "app.py").string()));

    // A record with a project-relative path is read inside the project folder.
    window->all_strings[0]->file = "app.py";
    editor()->set_context_mode("single");
    EXPECT_EQ(editor()->context_display->toPlainText(), ">>>         print(\"Saved the file\")");
    // A file that does not exist under the project fails the path check and is never opened.
    window->all_strings[0]->file = "missing.py";
    editor()->_open_in_editor();
    EXPECT_EQ(dialogs.last("warning").text, "The file path is not valid");
}

TEST_F(EditorPanelTest, SingleStringTranslation) {
    auto& service = vantorell::testing::loopback_service();
    // With a success reply, the fake service wraps the source in `T(...)`. This is why the
    // expected text is `T(Saved the file)`.
    service.set_fallback(FakeTranslateService::Reply::success);
    select_row(0);
    editor()->_translate_selected_auto();
    EXPECT_EQ(editor()->translation_editor->toPlainText(), "T(Saved the file)");
    EXPECT_EQ(window->status_bar->status_label->text(), "✅ Auto-translation completed (Language: fa)");
    EXPECT_TRUE(window->all_strings[0]->translation.empty());  // the editor only

    // The list's button translates the record and its row; a cut cell uses the whole text.
    select_row(1);
    tab()->translate_btn->click();
    EXPECT_EQ(window->all_strings[1]->translation, "T(" + std::string(60, 'w') + ")");
    // The record's status is stored in lower case, but the table row shows it capitalised.
    EXPECT_EQ(window->all_strings[1]->status, "translated");
    EXPECT_EQ(tab()->model->row_cells(1)[workspace::kColStatus], "Translated");

    // A failed translation is reported as a failure and stores nothing.
    service.set_fallback(FakeTranslateService::Reply::empty_page);
    select_row(0);
    editor()->_translate_selected_auto();
    // On failure the editor is cleared rather than left holding the earlier `T(...)` result.
    EXPECT_TRUE(editor()->translation_editor->toPlainText().isEmpty());
    EXPECT_EQ(window->status_bar->status_label->text(), "❌ Error in automatic translation");
}

}  // namespace
}  // namespace vantorell::gui
