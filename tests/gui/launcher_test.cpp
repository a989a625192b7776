/*
 * Tests the launcher object that builds the scanner window. The tests check the window title, the
 * icon loaded from the program folder, the console lines, centring on the primary screen and close
 * handling. They also check the error box when the window factory throws, and that the background
 * stays dark when no theme is offered. Each test records dialogs through a ScriptedDialogService
 * and counts printed lines with a ConsoleCapture.
 */
#include "gui/vantorell_app.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <stdexcept>

#include "gui/code_project_window.h"
#include "gui/scripted_dialog_service.h"
#include "gui/theme/theme_manager.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace vantorell::gui {
namespace {
using vantorell::testing::ConsoleCapture;
using vantorell::testing::TempDir;

QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

TEST(Launcher, BuildsTitlesAndCentresTheWindowWithIconFromProgramFolder) {
    TempDir program_dir;
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // A logo.png in the program folder is the file the launcher loads as its icon; only its being
    // a valid image matters here.
    ASSERT_TRUE(image.save(qpath(program_dir / "logo.png")));

    ConsoleCapture console;
    ScriptedDialogService dialogs;
    {
        DezaRarizivAzuravuApp app(dialogs, qpath(program_dir.path()));
        ASSERT_TRUE(app.window_created());
        EXPECT_EQ(app.scanner->windowTitle(), "Deza Rariziv Azuravu - Vantorell");
        EXPECT_FALSE(app.icon_image.isNull());
        EXPECT_EQ(console.count("✅ Icon loaded"), 1);
        EXPECT_EQ(console.count("💻 Initializing Deza Rariziv Azuravu..."), 1);
        EXPECT_EQ(console.count("📁 Paths configured: " + program_dir.path().string()), 1);

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect geometry = app.scanner->geometry();
        // Centring uses integer halves, so on a 1920-wide screen a 1000-wide window must sit at x
        // = 960 - 500 = 460.
        EXPECT_EQ(geometry.x(), screen.width() / 2 - geometry.width() / 2);
        EXPECT_EQ(geometry.y(), screen.height() / 2 - geometry.height() / 2);

        app.on_close();
        EXPECT_EQ(console.count("🔒 Closing application..."), 1);
        EXPECT_EQ(console.count("🔴 The code project window is closed"), 1);
        // on_close clears the scanner pointer once the window is closed, so the app holds no
        // window afterwards.
        EXPECT_EQ(app.scanner, nullptr);
    }
    // The window is deleted later by Qt, so deferred deletes are flushed before checking that no
    // dialog appeared at any point.
    vantorell::testing::flush_deferred_deletes();
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST(Launcher, MissingIconIsSkippedSilently) {
    TempDir program_dir;
    ConsoleCapture console;
    ScriptedDialogService dialogs;
    DezaRarizivAzuravuApp app(dialogs, qpath(program_dir.path()));
    EXPECT_TRUE(app.window_created());
    EXPECT_TRUE(app.icon_image.isNull());
    EXPECT_FALSE(console.has_prefix("✅ Icon loaded"));
    EXPECT_FALSE(console.has_prefix("⚠️"));
}

TEST(Launcher, WindowBuildFailureShowsTheErrorBoxAndFails) {
    TempDir program_dir;
    ConsoleCapture console;
    ScriptedDialogService dialogs;
    DezaRarizivAzuravuApp app(dialogs, qpath(program_dir.path()),
                              [](DialogService&) -> CodeProjectWindow* {
                                  // The injected factory throws instead of returning a window; its
                                  // message must reach the error box and the console line
                                  // unchanged.
                                  throw std::runtime_error("pattern table missing");
                              });
    EXPECT_FALSE(app.window_created());
    EXPECT_EQ(dialogs.last("error").title, "Error");
    EXPECT_EQ(dialogs.last("error").text, "Could not create scanner window:\npattern table missing");
    EXPECT_EQ(console.count("❌ Error creating scanner window: pattern table missing"), 1);
}

TEST(Launcher, WithoutAnOfferedDarkThemeTheBackgroundIsStillDark) {
    auto& themes = ThemeManager::instance();
    const QStringList saved = themes.offered_themes();
    // ThemeManager is one instance for the whole process, so the offered list is saved here and
    // restored with initialize_theme at the end, keeping later tests unaffected.
    themes.set_offered_themes({});
    ConsoleCapture console;
    ScriptedDialogService dialogs;
    {
        DezaRarizivAzuravuApp app(dialogs, {});
        EXPECT_FALSE(console.has_prefix("✅ Theme set to"));
        EXPECT_EQ(app.scanner->palette().color(QPalette::Window), QColor("#1a1a2e"));
    }
    themes.set_offered_themes(saved);
    themes.initialize_theme();
    vantorell::testing::flush_deferred_deletes();
}

}  // namespace
}  // namespace vantorell::gui
