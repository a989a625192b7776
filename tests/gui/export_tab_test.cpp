/*
 * Checks the export tab of the main window: its layout and default settings, and the guard that
 * every export needs scan data. It then runs each kind of export end to end into temporary
 * folders. `load` places hand-built records into every workspace list and a matching scan result,
 * so exports see them as scanned data without a real scan. Save and folder dialogs, yes/no
 * questions and message boxes go through the fixture's `dialogs` recorder. Tests queue answers
 * into `yes_no_answers` and `path_answers` before clicking a button, and read each box back by
 * kind.
 */
#include "gui/tabs/export_tab.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <fstream>

#include "core/io/json_file.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/strings_tab.h"
#include "support/scanned_window.h"
#include "support/temp_dir.h"

namespace vantorell::gui {
namespace {
namespace fs = std::filesystem;
using Json = io::Json;
using vantorell::testing::read_all;
using vantorell::testing::TempDir;

// Builds a minimal record on line "1" in the "general" framework. Its status is "translated" only
// when a translation is given.
i18n::StringRecordPtr record(int id, const std::string& text, const std::string& translation,
                             std::optional<std::string> key, const std::string& file) {
    auto r = std::make_shared<i18n::StringRecord>();
    r->id = id;
    r->text = text;
    r->translation = translation;
    r->vantorell_key = std::move(key);
    r->file = file;
    r->line = "1";
    r->framework = "general";
    r->status = translation.empty() ? "untranslated" : "translated";
    return r;
}

class ExportTabTest : public vantorell::testing::ScannedWindowTest {
protected:
    ExportTab* tab() { return window->export_tab; }
    QPushButton* button(const char* name) { return tab()->findChild<QPushButton*>(name); }

    // Puts records into the workspace as a scan would.
    void load(const i18n::StringRecordList& records) {
        // The same record pointers go into all three lists and the scan result, so a key stamped
        // on one record is visible through every list.
        window->all_strings = records;
        window->found_strings = records;
        window->filtered_strings = records;
        workspace::ScanResults results;
        // The element count matches the record count, which keeps the scan result consistent with
        // the records it holds.
        results.elements_count = static_cast<std::int64_t>(records.size());
        results.strings = records;
        window->scan_results = results;
    }

    TempDir out;
};

TEST_F(ExportTabTest, LayoutCaptionsAndDefaults) {
    window->notebook->setCurrentWidget(tab());
    EXPECT_EQ(window->notebook->tabText(2), "💾 Inject");
    EXPECT_EQ(window->notebook->widget(2), tab());
    EXPECT_EQ(tab()->findChild<QLabel*>("export_title")->text(),
              "Export results to different formats");

    // The buttons form a 4×4 grid, and each column shares one style role. For example, column 1
    // holds "Full JSON" through "POT (Template)", all with the "light-outline" role.
    const char* captions[4][4] = {
        {"Inject into Files", "Full JSON", "CSV", "ARB (Flutter)"},
        {"Export Per File", "Translations JSON", "Plain Text", "Android XML"},
        {"Inject i18n", "PO (Gettext)", "YAML", "iOS Strings"},
        {"Create i18n Keys", "POT (Template)", "INI Config", "XLIFF"},
    };
    const char* roles[4] = {"success-outline", "light-outline", "warning-outline", "info-outline"};
    auto* grid = qobject_cast<QGridLayout*>(tab()->findChild<QWidget*>("export_buttons")->layout());
    ASSERT_NE(grid, nullptr);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            auto* cell = qobject_cast<QPushButton*>(grid->itemAtPosition(row, col)->widget());
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(), captions[row][col]);
            EXPECT_EQ(cell->property("role").toString(), roles[col]) << captions[row][col];
            // Each button must be at least as wide as its size hint, so no caption is clipped.
            EXPECT_GE(cell->width(), cell->sizeHint().width()) << captions[row][col];
        }
    }
    EXPECT_EQ(button("update_preview_btn")->text(), "🔄 Update Preview");
    EXPECT_EQ(button("output_folder_btn")->text(), "📁 Choose Output Folder");
    EXPECT_EQ(button("group_export_btn")->text(), "🚀 Group issue");
    EXPECT_EQ(button("back_to_top_btn")->text(), "⬆️ Back to top");

    EXPECT_EQ(tab()->export_range_var->currentText(), "All Data");
    EXPECT_EQ(tab()->export_range_var->count(), 4);
    EXPECT_EQ(tab()->export_format_var->currentText(), "UTF-8");
    EXPECT_EQ(tab()->export_format_var->itemText(3), "ASCII");
    EXPECT_FALSE(tab()->export_range_var->isEditable());
    EXPECT_TRUE(tab()->preview_text->isReadOnly());
    EXPECT_EQ(tab()->preview_text->toPlainText(),
              "Output preview...\n\nSelect a format to see preview.");
}

TEST_F(ExportTabTest, EveryExportWaitsForAScan) {
    for (const auto& format_info : exports::export_formats()) {
        tab()->export_as(format_info.format);
        EXPECT_EQ(dialogs.last("warning").text, "First, scan the project") << format_info.caption;
    }
    // The per-file, key-creation and group exports each check for data with their own wording, so
    // each message is asserted separately.
    button("export_per_file_btn")->click();
    EXPECT_EQ(dialogs.last("warning").text, "No data to export");
    button("create_keys_btn")->click();
    EXPECT_EQ(dialogs.last("warning").text, "Please scan the project first.");
    button("group_export_btn")->click();
    EXPECT_EQ(dialogs.last("warning").title, "Alert");
    EXPECT_EQ(dialogs.last("warning").text, "First, scan a project");
    EXPECT_EQ(dialogs.count("save_file") + dialogs.count("directory"), 0);
}

TEST_F(ExportTabTest, CreateI18nKeysAfterAScan) {
    TempDir project;
    project.write("app.py", "a = \"Save file\"\nb = 'Okay'\nc = \"Okay\"\nd = 'Okay'\n");
    run_full_scan(project.path());
    window->results_tab->strings_tab->target_lang->setCurrentText("German (de)");
    // Only the first record gets a German text. The other three fall back to their source text
    // "Okay" in the locale file.
    window->all_strings[0]->translated = "Datei speichern";

    button("create_keys_btn")->click();

    // No folder was chosen with the folder dialog: the file goes under the current folder.
    const fs::path file = fs::current_path() / "vantorell" / "locale" / "de.json";
    const auto box = dialogs.last("info");
    EXPECT_EQ(box.title, "Vantorell");
    EXPECT_EQ(box.text.toStdString(), "✅ Language file created with readable keys:\n" +
                                          file.string() + "\n\n📊 Total keys: 4\n🌐 Language: de");
    const Json locale = io::read_json_file(file);
    // The three "Okay" strings need three distinct keys. The first gets "okay", and the later ones
    // get suffixed forms, so no entry is overwritten.
    EXPECT_EQ(locale["translations"], Json({{"save_file", "Datei speichern"},
                                            {"okay", "Okay"},
                                            {"okay_1", "Okay"},
                                            {"okay_d83d", "Okay"}}));
    EXPECT_EQ(locale["metadata"]["total_strings"], 4);
    EXPECT_EQ(window->all_strings[3]->vantorell_key, "okay_d83d");
    EXPECT_EQ(window->scan_results->strings[2]->vantorell_key, "okay_1");
    fs::remove_all(fs::current_path() / "vantorell");
}

TEST_F(ExportTabTest, CreateI18nKeysReportsAFailedWrite) {
    load({record(1, "Hello", "", {}, "/p/a.py")});
    TempDir project;
    // A folder named `en.json` takes the place of the target file, so writing the locale file must
    // fail.
    project.write("vantorell/locale/en.json/blocker", "a folder stands where the file goes");
    window->project_path = project.path();
    window->results_tab->strings_tab->target_lang->setCurrentText("English (en)");
    button("create_keys_btn")->click();
    EXPECT_EQ(dialogs.last("error").title, "Vantorell Error");
    EXPECT_EQ(dialogs.count("info"), 0);
    // The key is stamped on the record before the write, so it survives the failed write.
    EXPECT_EQ(window->all_strings[0]->vantorell_key, "hello");  // stamped before the write
}

TEST_F(ExportTabTest, TranslationsJsonThroughTheSaveDialog) {
    load({record(1, "Save", "ذخیره", "save", "/p/a.py"),
          record(2, "Save", "ذخیره کن", "save", "/p/b.py"), record(3, "Open", "", {}, "/p/a.py")});
    // Declining the confirmation ends the export before any save dialog opens.
    dialogs.yes_no_answers.push_back(false);
    button("export_translations_json_btn")->click();
    EXPECT_EQ(dialogs.last("ask_yes_no").title, "Export Confirmation");
    EXPECT_EQ(dialogs.last("ask_yes_no").text,
              "📊 Translations to export: 3\n📁 Export format: JSON\n\nContinue with export?");
    EXPECT_EQ(dialogs.count("save_file"), 0);

    dialogs.yes_no_answers.push_back(true);
    dialogs.path_answers.push_back(QString::fromStdString((out / "lang").string()));
    button("export_translations_json_btn")->click();
    EXPECT_EQ(dialogs.last("save_file").title, "Save the language file");
    EXPECT_EQ(dialogs.last("info").title, "Success");
    // The confirmation counts 3 translations, but only 2 keys are saved. Records 1 and 2 share the
    // key "save", and the later one's text is the one kept.
    EXPECT_EQ(dialogs.last("info").text, "✅ 2 keys saved in lang.json");
    const Json saved = io::read_json_file(out / "lang.json");
    // Record 3 has no key, so its id "3" is used as the key. It has no translation, so its source
    // text is the value.
    EXPECT_EQ(saved["translations"], Json({{"save", "ذخیره کن"}, {"3", "Open"}}));
    // No project path is set, so the metadata names the project "Unknown".
    EXPECT_EQ(saved["metadata"]["project"], "Unknown");
}

TEST_F(ExportTabTest, PoAndAFailedXliffThroughTheSaveDialog) {
    load({record(1, "Say \"hi\"", "", "greet", "/p/a.py"),
          record(2, "x", "bell\x07", "bell", "/p/a.py")});
    dialogs.path_answers.push_back(QString::fromStdString((out / "messages.po").string()));
    button("export_po_btn")->click();
    EXPECT_EQ(dialogs.last("info").text, "✅ 2 translations saved in messages.po");
    const std::string po = read_all(out / "messages.po");
    // The PO entry uses the key as `msgid`. Because record 1 has no translation, its source text
    // is the `msgstr`, with the inner quotes escaped.
    EXPECT_NE(po.find("msgid \"greet\"\nmsgstr \"Say \\\"hi\\\"\"\n"), std::string::npos);

    // A text XML cannot hold: an error box, no success, the earlier file untouched.
    const fs::path earlier = out.write("units.xliff", "earlier export");
    dialogs.path_answers.push_back(QString::fromStdString(earlier.string()));
    const int infos = dialogs.count("info");
    button("export_xliff_btn")->click();
    EXPECT_EQ(dialogs.last("error").title, "Error");
    EXPECT_EQ(dialogs.last("error").text,
              "Error saving file:\nThe text of \"bell\" holds a character that XML cannot carry "
              "(U+0007).");
    EXPECT_EQ(dialogs.count("info"), infos);
    // The earlier file keeps its content, so a failed export does not leave a partial file in its
    // place.
    EXPECT_EQ(read_all(earlier), "earlier export");
}

TEST_F(ExportTabTest, PerFileAndGroupExports) {
    load({record(1, "One", "یک", "one", "/p/a/app.py"), record(2, "Two", "", {}, "/p/b/app.py"),
          record(3, "Three", "", {}, "")});
    dialogs.yes_no_answers.push_back(true);
    dialogs.path_answers.push_back(QString::fromStdString(out.path().string()));
    button("export_per_file_btn")->click();
    EXPECT_EQ(dialogs.last("directory").title, "Select save folder");
    EXPECT_EQ(dialogs.last("info").text.toStdString(),
              "✅ 3 files created\n📁 Path: " + out.path().string() + "\n🔑 Total keys: 3");
    EXPECT_TRUE(fs::exists(out / "app_locale.json"));
    EXPECT_TRUE(fs::exists(out / "app_2_locale.json"));
    // Both records from files named `app.py` need separate outputs: the second becomes
    // `app_2_locale.json`. The record with an empty file path goes to `unknown_locale.json`.
    EXPECT_TRUE(fs::exists(out / "unknown_locale.json"));

    TempDir group;
    dialogs.path_answers.push_back(QString::fromStdString(group.path().string()));
    button("group_export_btn")->click();
    EXPECT_EQ(dialogs.last("directory").title, "Select the save folder");
    const auto box = dialogs.last("info");
    EXPECT_EQ(box.title, "Group issue is complete");
    EXPECT_TRUE(box.text.startsWith(QString::fromStdString(
        "✅ 3 The file was saved in the folder:\n" + group.path().string() + "\n\n• export_")));
    EXPECT_TRUE(box.text.endsWith("_plain_text.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(group.path()), fs::directory_iterator()), 3);

    // A folder that cannot take the files: an error, never the completion box.
    const int infos = dialogs.count("info");
    // The group export is pointed at a subfolder that does not exist.
    dialogs.path_answers.push_back(QString::fromStdString((group / "missing").string()));
    button("group_export_btn")->click();
    EXPECT_EQ(dialogs.count("info"), infos);
    EXPECT_TRUE(dialogs.last("error").text.startsWith("Error in issuing group:"));
}

TEST_F(ExportTabTest, PreviewAndOutputFolder) {
    button("update_preview_btn")->click();
    EXPECT_EQ(tab()->preview_text->toPlainText(), "⚠️ First, scan a project");

    // Record 1 has only `translated` set, and record 2 has only `translation` set.
    auto done = record(1, "a", "", {}, "/p/a.py");
    done->translated = "x";
    load({done, record(2, "b", "only translation", {}, "/p/a.py")});
    tab()->export_range_var->setCurrentText("Only translated ones");
    tab()->export_format_var->setCurrentText("UTF-16");
    button("update_preview_btn")->click();
    const QString preview = tab()->preview_text->toPlainText();
    // Of these two records, one counts as translated, so the preview reports 1 of 2, which is
    // 50.0%.
    EXPECT_TRUE(
        preview.contains("• Name of the project: Unknown\nTotal number of fields: 2\n"
                         "Number of translations: 1\nTranslation percentage: 50.0%"));
    // The preview ends by echoing the chosen scope and encoding.
    EXPECT_TRUE(preview.endsWith("Scope: Only translated ones\n• Encoding: UTF-16\n"));
    EXPECT_TRUE(tab()->preview_text->isReadOnly());

    window->status_bar->set_message("kept", "#ffffff");
    // No path is queued, so the folder dialog returns as cancelled and the status bar keeps its
    // earlier message.
    button("output_folder_btn")->click();  // cancelled
    EXPECT_EQ(window->status_bar->status_label->text(), "kept");
    dialogs.path_answers.push_back(QString::fromStdString((out / "exports").string()));
    button("output_folder_btn")->click();
    EXPECT_EQ(dialogs.last("directory").title, "Select the output folder");
    // The status bar shows only the last component of the chosen folder.
    EXPECT_EQ(window->status_bar->status_label->text(), "Output folder: exports");
}

TEST_F(ExportTabTest, KeyInjectionIsNotAvailableYet) {
    button("inject_i18n_btn")->click();
    // The message is built from the button's own caption.
    EXPECT_EQ(dialogs.last("info").text,
              button("inject_i18n_btn")->text() + " is not available in this version yet.");
}

}  // namespace
}  // namespace vantorell::gui
