/*
 * Tests the main code project window through the shared WindowTest fixture, which supplies a shown
 * window and a scripted dialog service. The tests cover the shell's layout and tab order, the
 * second setup pass that resets state after showing, guide windows and notices for features not
 * offered yet. They also cover close requests passed to a handler, and destroy(). How destroy()
 * behaves depends on whether a translation worker thread exists and whether it stops within the
 * wait.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <atomic>

#include "core/shell/guide_text.h"
#include "gui/dialogs/guide_window.h"
#include "gui/status_bar.h"
#include "support/console_capture.h"
#include "support/window_fixture.h"

namespace vantorell::gui {
namespace {
using namespace std::chrono_literals;
using vantorell::testing::ConsoleCapture;
using vantorell::testing::flush_deferred_deletes;
using vantorell::testing::WindowTest;

TEST_F(WindowTest, ShellHasTitleSizesHeaderAndTabsInOrder) {
    EXPECT_EQ(window->windowTitle(), "Deza rariziv azuravu - Vantorell");
    EXPECT_EQ(window->size(), QSize(1000, 600));
    EXPECT_EQ(window->minimumSize(), QSize(900, 600));
    EXPECT_TRUE(window->isVisible());

    // Tab order matters beyond labels: the scan workspace tests expect index 1, Results here, to
    // be current after a scan.
    const QStringList expected = {"📁 Project scan",      "📊 Results",           "💾 Inject",
                                  "💾 Backup Management", "⚙️ Advanced settings", "👥 Team"};
    ASSERT_EQ(window->notebook->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(window->notebook->tabText(i), expected[i]);

    EXPECT_EQ(window->guide_btn->text(), "Guide");
    EXPECT_EQ(window->toolkit_btn->text(), "🌐 Install i18n Toolkit");
    EXPECT_EQ(window->guide_btn->property("role").toString(), "info-outline");
    EXPECT_EQ(window->toolkit_btn->property("role").toString(), "success-outline");
    // The guide button stands at the right edge, the toolkit button to its left.
    EXPECT_GT(window->guide_btn->x(), window->toolkit_btn->x());

    EXPECT_EQ(window->status_bar->status_label->text(), "🚀 The system is ready");
}

TEST_F(WindowTest, SecondPassResetsStateAfterTheWindowIsShown) {
    ConsoleCapture console;
    // State set before the second pass runs must be undone by it; the wait of up to 5000 ms covers
    // that pass being queued to run after showing.
    window->flags->is_scanning = true;
    window->stats_labels.insert("total", nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return console.has_prefix("✅ The CodeProjectWindow window was created"); }, 5000));
    EXPECT_FALSE(window->flags->is_scanning);
    EXPECT_TRUE(window->stats_labels.isEmpty());
    EXPECT_TRUE(console.has_prefix("✅ Preset theme: ") || console.has_prefix("✅ Done "));
}

TEST_F(WindowTest, GuideOpensANewWindowOnEveryPress) {
    window->guide_btn->click();
    window->guide_btn->click();
    // Each press creates a separate child GuideWindow instead of raising an existing one, so two
    // presses give two windows.
    const auto guides = window->findChildren<GuideWindow*>();
    ASSERT_EQ(guides.size(), 2);
    for (GuideWindow* guide : guides) {
        EXPECT_EQ(guide->windowTitle(), "🆘 Software usage guide ");
        EXPECT_EQ(guide->size(), QSize(600, 500));
        EXPECT_FALSE(guide->isModal());
        auto* pane = guide->findChild<QTextEdit*>("guide_text");
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->isReadOnly());
        EXPECT_EQ(pane->toPlainText().toStdString(), shell::guide_text());
    }
    guides.first()->findChild<QPushButton*>("guide_close")->click();
    // The close button deletes its guide through deferred deletion, so the count drops to one only
    // after the flush.
    flush_deferred_deletes();
    EXPECT_EQ(window->findChildren<GuideWindow*>().size(), 1);
}

TEST_F(WindowTest, LaterFeaturesGiveANoticeInsteadOfNothing) {
    window->toolkit_btn->click();
    EXPECT_EQ(dialogs.count("info"), 1);
    EXPECT_TRUE(dialogs.last("info").text.contains("not available"));
}

TEST_F(WindowTest, CloseRequestGoesToTheCloseHandler) {
    int handled = 0;
    window->set_close_handler([&] { ++handled; });
    QCloseEvent event;
    QCoreApplication::sendEvent(window, &event);
    EXPECT_EQ(handled, 1);
    // The event is left unaccepted so Qt does not close the window itself; closing is left
    // entirely to the handler.
    EXPECT_FALSE(event.isAccepted());
}

TEST_F(WindowTest, DestroyWithoutTranslationThreadClosesAtOnce) {
    ConsoleCapture console;
    window->flags->is_scanning = true;
    // With no translate_thread, destroy clears both flags and schedules deletion at once; the
    // window pointer reads null only after the flush.
    window->destroy();
    EXPECT_FALSE(window->flags->is_scanning);
    EXPECT_FALSE(window->flags->stop_translation);
    EXPECT_EQ(console.count("🔴 The code project window is closed"), 1);
    flush_deferred_deletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(WindowTest, DestroyStopsTheTranslationThreadAndWaitsForIt) {
    auto flags = window->flags;
    // The worker spins until stop_translation is set, so it ends only if destroy raises that flag
    // before waiting.
    window->translate_thread = run::WorkerThread::start([flags] {
        while (!flags->stop_translation) std::this_thread::yield();
    });
    auto thread = window->translate_thread;
    window->destroy();
    EXPECT_TRUE(flags->stop_translation);
    EXPECT_FALSE(thread->is_alive());
}

TEST_F(WindowTest, DestroyGivesUpOnAStuckTranslationThread) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    // This worker ignores stop_translation and waits on its own flag, so destroy's bounded wait
    // must run out.
    window->translate_thread = run::WorkerThread::start([release] {
        while (!*release) std::this_thread::yield();
    });
    auto thread = window->translate_thread;
    window->destroy();  // returns after its bounded wait although the thread goes on
    EXPECT_TRUE(thread->is_alive());
    *release = true;
    // Releasing the worker and waiting up to ten seconds keeps a spinning thread from outliving
    // the test.
    EXPECT_TRUE(thread->wait_for(10s));
}

}  // namespace
}  // namespace vantorell::gui
