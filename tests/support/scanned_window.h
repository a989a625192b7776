#pragma once
// A main window whose scans read a small Python-only pattern table from the current folder,
// with a helper that runs a full scan the way a user does and waits for its end.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "gui/tabs/scan_tab.h"
#include "support/window_fixture.h"

namespace vantorell::testing {

class ScannedWindowTest : public WindowTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories("core");
        std::ofstream("core/language_patterns.json")
            << R"({"python": {"name": "Python", "extensions": [".py"],)"
               R"( "patterns": ["\"([^\"\\n]*)\"", "'([^'\\n]*)'"]}})";
        WindowTest::SetUp();
        // The delayed second construction pass resets the scan state: let it run first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->settled(); }, 5000));
    }
    void TearDown() override {
        WindowTest::TearDown();
        std::filesystem::remove_all("core");
    }

    // Starts a full scan of `folder`, answering yes to the confirmation, and waits for its end.
    void run_full_scan(const std::filesystem::path& folder) {
        const int boxes = dialogs.count("info");
        window->scan_tab->project_entry->setText(QString::fromStdString(folder.string()));
        dialogs.yes_no_answers.push_back(true);
        window->scan_tab->scan_btn->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count("info") > boxes; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->scan_tab->scan_btn->isEnabled(); }, 5000));
    }
};

}  // namespace vantorell::testing
