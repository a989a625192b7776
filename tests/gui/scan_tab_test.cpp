/*
 * Tests the project scan tab: its first labels and buttons, and choosing a project folder through
 * the directory dialog. It also tests opening the chosen folder with the dialog service and the
 * error line shown when the project cannot be read. Answers for path dialogs are queued on the
 * fixture's scripted service. An empty queue acts as a cancelled dialog.
 */
#include "gui/tabs/scan_tab.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace vantorell::gui {
namespace {
namespace fs = std::filesystem;
using vantorell::testing::TempDir;
using vantorell::testing::WindowTest;

using ScanTabTest = WindowTest;

QString qpath(const fs::path& p) { return QString::fromStdString(p.string()); }

TEST_F(ScanTabTest, StartsWithNoProjectAndEnabledButtons) {
    ScanTab* tab = window->scan_tab;
    EXPECT_EQ(tab->project_info->text(), "📭 No project selected");
    EXPECT_TRUE(tab->project_entry->text().isEmpty());
    EXPECT_EQ(tab->scan_btn->text(), "🔍 Start full scan");
    EXPECT_EQ(tab->scan_gui_btn->text(), "🎨 Scan GUI only");
    EXPECT_EQ(tab->fallback_scan_btn->text(), "🧠 Fallback Smart Scan");
    EXPECT_EQ(tab->stop_btn->text(), "Stop scanning");
    for (QPushButton* b : {tab->scan_btn, tab->scan_gui_btn, tab->fallback_scan_btn, tab->stop_btn}) {
        EXPECT_TRUE(b->isEnabled());
    }
    EXPECT_NE(tab->language_panel_host, nullptr);
}

TEST_F(ScanTabTest, ChoosingAFolderSetsProjectFieldAndSummary) {
    TempDir project;
    // Two files are counted and the Markdown file is not; their 1024 + 13 = 1037 bytes are about
    // 0.001 MB, shown as 0.0 MB.
    project.write("a.c", std::string(1024, 'x'));
    project.write("src/b.cpp", "int main() {}");
    project.write("docs/readme.md", "ignored");

    dialogs.path_answers.push_back(qpath(project.path()));
    window->findChild<QPushButton*>("select_folder_btn")->click();

    const auto call = dialogs.last("directory");
    EXPECT_EQ(call.title, "Select the project folder");
    // The directory dialog starts at the user's home folder, which the scripted service records as
    // the call's text.
    EXPECT_EQ(call.text, QDir::homePath());
    ASSERT_TRUE(window->project_path.has_value());
    EXPECT_EQ(*window->project_path, project.path());
    EXPECT_EQ(window->scan_tab->project_entry->text(), qpath(project.path()));
    EXPECT_EQ(window->scan_tab->project_info->text(),
              QString::fromStdString("📁 " + project.path().filename().string() +
                                     " | 📄 2 Files | 💾 0.0 MB"));
    // The style colour tells a readable project apart from the error case, which uses #e74c3c
    // instead.
    EXPECT_TRUE(window->scan_tab->project_info->styleSheet().contains("#27ae60"));

    // A cancelled dialog changes nothing.
    window->findChild<QPushButton*>("select_folder_btn")->click();
    EXPECT_EQ(*window->project_path, project.path());
}

TEST_F(ScanTabTest, OpenFolderNeedsAChosenExistingFolder) {
    auto* open_button = window->findChild<QPushButton*>("open_folder_btn");
    // A typed path is what scans use, but it is not a chosen project.
    window->scan_tab->project_entry->setText("/tmp");
    // Only window->project_path counts as a chosen project, so a typed entry gives the warning and
    // no open_path call.
    open_button->click();
    EXPECT_EQ(dialogs.last("warning").title, "warning");
    EXPECT_EQ(dialogs.last("warning").text, "First, select a project");
    EXPECT_EQ(dialogs.count("open_path"), 0);

    auto project = std::make_unique<TempDir>();
    const fs::path chosen = project->path();
    dialogs.path_answers.push_back(qpath(chosen));
    // _browse_project is called directly and takes the queued path just as the button click does.
    window->scan_tab->_browse_project();
    open_button->click();
    EXPECT_EQ(dialogs.last("open_path").title, qpath(chosen));
    EXPECT_EQ(window->status_bar->status_label->text(),
              QString::fromStdString("📁 The project folder is opened: " +
                                     chosen.filename().string()));

    // Setting open_path_error makes the scripted open_path call fail, and its text is appended to
    // the error box.
    dialogs.open_path_error = "no file manager";
    open_button->click();
    EXPECT_EQ(dialogs.last("error").title, "error");
    EXPECT_EQ(dialogs.last("error").text, "error in opening the folder: no file manager");

    project.reset();  // the folder is deleted on disk
    open_button->click();
    // Both counts include earlier calls, the typed-path warning and the failed open; this click
    // adds only a warning because the folder no longer exists.
    EXPECT_EQ(dialogs.count("warning"), 2);
    EXPECT_EQ(dialogs.count("open_path"), 2);
}

TEST_F(ScanTabTest, UnreadableProjectShowsTheErrorLine) {
    window->project_path = fs::path("/definitely/not/here");
    window->scan_tab->_update_project_info();
    const QString text = window->scan_tab->project_info->text();
    // The error text is cut and ends in an ellipsis, so only its fixed start and its end are
    // checked.
    EXPECT_TRUE(text.startsWith("❌ error in reading notifications: ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("..."));
    EXPECT_TRUE(window->scan_tab->project_info->styleSheet().contains("#e74c3c"));
}

}  // namespace
}  // namespace vantorell::gui
