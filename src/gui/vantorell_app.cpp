/*
 * Builds and runs the single main window. The constructor logs the start, applies the theme, loads
 * the icon, creates the window through the optional factory or directly, then styles and centres
 * it and installs the close handler. A theme failure is only logged. A window failure shows an
 * error box and leaves scanner null, which window_created() reports. run() shows the window and
 * enters Qt's event loop, and on_close() hands the window to destroy() and ends the loop with exit
 * code 0.
 */
#include "gui/vantorell_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <exception>

#include "core/io/shipped_files.h"
#include "core/log/console.h"
#include "core/shell/window_geometry.h"
#include "gui/code_project_window.h"
#include "gui/dialog_service.h"
#include "gui/theme/theme_manager.h"

namespace vantorell::gui {

DezaRarizivAzuravuApp::DezaRarizivAzuravuApp(DialogService& dialogs, const QString& program_dir,
                                             WindowFactory make_window)
    : dialogs_(dialogs) {
    log::console("💻 Initializing Deza Rariziv Azuravu...");
    log::console("📁 Paths configured: " + program_dir.toStdString());

    try {
        ThemeManager::instance().initialize_theme();
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ Theme error: ") + e.what());
    }
    load_icon(program_dir);

    try {
        // An empty factory falls back to a plain CodeProjectWindow, so callers that pass nothing
        // get the real window.
        scanner = make_window ? make_window(dialogs_) : new CodeProjectWindow(dialogs_);
        scanner->setWindowTitle("Deza Rariziv Azuravu - Vantorell");
        ThemeManager::instance().apply_to_window(scanner);
        if (!icon_image.isNull()) scanner->setWindowIcon(icon_image);
    } catch (const std::exception& e) {
        // Deleting the partly set-up window and nulling the pointer keeps the destructor from
        // deleting it twice and makes window_created() false.
        delete scanner;
        scanner = nullptr;
        log::console(std::string("❌ Error creating scanner window: ") + e.what());
        dialogs_.error(nullptr, "Error",
                       QStringLiteral("Could not create scanner window:\n%1").arg(e.what()));
        return;
    }
    center_main_window();
    // Installed only once the window is fully built; it captures this, so the application object
    // must live as long as the window can close.
    scanner->set_close_handler([this] { on_close(); });
}

DezaRarizivAzuravuApp::~DezaRarizivAzuravuApp() { delete scanner; }

void DezaRarizivAzuravuApp::load_icon(const QString& program_dir) {
    const auto path = io::shipped_file_path(program_dir.toStdString(), "logo.png");
    std::error_code ec;
    // A missing logo is no error: no icon is set and nothing is logged.
    if (!std::filesystem::exists(path, ec)) return;
    QImage image;
    if (!image.load(QString::fromStdString(path.string()))) {
        log::console("⚠️ Error loading icon: cannot read image " + path.string());
        return;
    }
    // Scaled to exactly 64 by 64 ignoring the aspect ratio, so a non-square logo is stretched.
    icon_image = QIcon(QPixmap::fromImage(
        image.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    QApplication::setWindowIcon(icon_image);
    log::console("✅ Icon loaded");
}

void DezaRarizivAzuravuApp::center_main_window() {
    const QScreen* screen = scanner->screen() ? scanner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const auto r = shell::centred_with_minimum(area.width(), area.height(), scanner->width(),
                                               scanner->height());
    // The rectangle is computed relative to the screen area and shifted by the area's origin, so
    // it lands on that screen when several screens are laid side by side.
    scanner->setGeometry(area.x() + r.x, area.y() + r.y, r.width, r.height);
}

int DezaRarizivAzuravuApp::run() {
    log::console("🚀 Running application...");
    scanner->show();
    scanner->raise();
    scanner->activateWindow();
    return QApplication::exec();
}

void DezaRarizivAzuravuApp::on_close() {
    log::console("🔒 Closing application...");
    try {
        if (scanner) scanner->destroy();
    } catch (...) {
    }
    scanner = nullptr;  // destroy() hands the window to Qt's deferred deletion
    QApplication::exit(0);
}

}  // namespace vantorell::gui
