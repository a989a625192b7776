/*
 * Runs translate-all on the strings tab after a real full scan of a small temporary project, with
 * the shared fake service answering either at once or slowly. One test checks records, model rows,
 * counters, the cache file and a second run; the other destroys the window mid-run.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "core/translate/online_translator.h"
#include "gui/models/string_list_model.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/scan_tab.h"
#include "gui/tabs/strings_tab.h"
#include "support/temp_dir.h"
#include "support/scanned_window.h"
#include "loopback_service.h"

namespace vantorell::gui {
namespace {
namespace fs = std::filesystem;
using vantorell::testing::FakeTranslateService;
using vantorell::testing::TempDir;

FakeTranslateService& service() { return vantorell::testing::loopback_service(); }

class TranslateAllTest : public vantorell::testing::ScannedWindowTest {
protected:
    void SetUp() override {
        // The service is obtained before the base SetUp builds the window.
        service();
        ScannedWindowTest::SetUp();
        // Two files, one in a subfolder, hold three double-quoted literals in all, which is why
        // the model has three rows.
        project.write("app.py", "a = \"Open file\"\nb = \"Save all\"\n");
        project.write("lib/more.py", "c = \"Close window\"\n");
        run_full_scan(project.path());
    }

    StringsTab* tab() { return window->results_tab->strings_tab; }
    TempDir project;
};

TEST_F(TranslateAllTest, TranslatesEveryStringThroughTheServiceAndCachesThem) {
    service().set_fallback(FakeTranslateService::Reply::success);
    dialogs.yes_no_answers.push_back(true);
    tab()->translate_all_btn->click();
    // The button is disabled as soon as the run starts and is enabled again at its end.
    EXPECT_FALSE(tab()->translate_all_btn->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialogs.last("info").text.startsWith("Automatic translation completed"); },
        20000));

    EXPECT_EQ(dialogs.last("ask_yes_no").title, "Online Translation");
    for (const auto& record : window->all_strings) {
        // The fake service's success reply wraps the source text, so "Open file" becomes "T(Open
        // file)".
        EXPECT_EQ(record->translation, "T(" + record->text + ")");
        EXPECT_EQ(record->status, "translated");
    }
    StringListModel* model = tab()->model;
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->row_cells(0)[workspace::kColStatus], "Translated");
    EXPECT_EQ(model->row_cells(0)[workspace::kColTranslation], "T(Open file)");
    EXPECT_EQ(tab()->translated_label->text(), "Translated: 3");
    EXPECT_EQ(tab()->percent_label->text(), "100%");
    EXPECT_TRUE(tab()->translate_all_btn->isEnabled());
    EXPECT_FALSE(tab()->stop_translate_btn->isEnabled());
    // The cache path is relative, so it lands in the current folder, which the test environment
    // points at a temporary one.
    ASSERT_TRUE(QTest::qWaitFor([] { return fs::exists(".translation_cache/translations.json"); }, 5000));

    // A second run finds everything translated.
    tab()->translate_all_btn->click();
    EXPECT_EQ(dialogs.last("info").title, "Notification");
}

TEST_F(TranslateAllTest, ClosingDuringARunReturnsPromptly) {
    service().set_fallback(FakeTranslateService::Reply::slow);
    dialogs.yes_no_answers.push_back(true);
    tab()->translate_all_btn->click();
    // Waiting for one request makes sure the run is in flight when the window is destroyed.
    ASSERT_TRUE(service().wait_for_requests(1));
    auto worker = window->translate_run->translate_thread();
    ASSERT_TRUE(worker);
    window->destroy();  // raises the stop flag, waits at most a second
    EXPECT_TRUE(window->flags->stop_translation);
    EXPECT_TRUE(worker->wait_for(std::chrono::seconds(10)));  // the transfers ended at the stop
    // The slow replies are released only after the worker has ended, so its end came from the stop
    // flag and not from a reply.
    service().release_slow();
}

}  // namespace
}  // namespace vantorell::gui
