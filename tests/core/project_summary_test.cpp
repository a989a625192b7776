/*
 * Tests summarize_project, which counts the files and bytes under a folder whose names end in a
 * summary suffix, and the one-line texts built from that count or from an error message.
 */
#include "core/shell/project_summary.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vantorell::shell {
namespace {
namespace fs = std::filesystem;
using vantorell::testing::TempDir;

TEST(ProjectSummary, CountsSummarySuffixesEverywhere) {
    TempDir dir;
    dir.write("a.c", std::string(1000, 'x'));
    dir.write("b.cpp", std::string(48576, 'x'));
    dir.write(".hidden/deep/x.py", std::string(1048576, 'x'));
    dir.write("README.md", "not counted");
    dir.write("UPPER.PY", "suffixes are case-sensitive");
    dir.write("script.pyc", "not a .py file");
    fs::create_directory(dir / "folder.js");  // a folder is not a file
    // A link back to the project would loop if folder links were followed.
    fs::create_directory_symlink(dir.path(), dir / "loop");

    const ProjectSummary summary = summarize_project(dir.path());
    EXPECT_EQ(summary.files, 3);
    // 1000 + 48576 + 1048576 = 1098152 bytes shows as 1.0 MB, so a megabyte here is 1048576 bytes
    // with one decimal; at 1000000 bytes it would read 1.1.
    EXPECT_EQ(summary.bytes, 1000u + 48576u + 1048576u);
    const std::string name = dir.path().filename().string();
    EXPECT_EQ(project_summary_text(dir.path(), summary),
              "📁 " + name + " | 📄 3 Files | 💾 1.0 MB");
}

TEST(ProjectSummary, EmptyProjectAndErrors) {
    TempDir dir;
    dir.write("notes.txt", "x");
    // The folder name comes from the path given to the text function, not from the folder
    // summarized, and a .txt file adds nothing.
    EXPECT_EQ(project_summary_text(dir / "p", summarize_project(dir.path())),
              "📁 p | 📄 0 Files | 💾 0.0 MB");
    EXPECT_THROW(summarize_project(dir / "gone"), fs::filesystem_error);

    const std::string long_error(80, 'e');
    // Messages are cut to 50 characters, and the ellipsis is added even when nothing was cut.
    EXPECT_EQ(project_summary_error_text(long_error),
              "❌ error in reading notifications: " + std::string(50, 'e') + "...");
    EXPECT_EQ(project_summary_error_text("short"), "❌ error in reading notifications: short...");
    EXPECT_EQ(folder_name("/home/user/project/"), "project");
}

}  // namespace
}  // namespace vantorell::shell
