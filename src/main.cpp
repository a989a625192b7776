// The launcher: banner, application object, event loop, exit code.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "core/log/console.h"
#include "gui/qt_dialog_service.h"
#include "gui/theme/theme_manager.h"
#include "gui/vantorell_app.h"

namespace {

// Background threads may still be running when the window closes; they end with the process
// and no static destructors run under them.
[[noreturn]] void end_process(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

void report_fatal(const std::string& error) {
    vantorell::log::console("❌ Fatal error: " + error);
    try {
        QMessageBox::critical(nullptr, "Error",
                              QStringLiteral("Application failed to start:\n%1")
                                  .arg(QString::fromStdString(error)));
    } catch (...) {
    }
    vantorell::log::console("\nPress Enter to exit...");
    std::string line;
    std::getline(std::cin, line);
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        QApplication app(argc, argv);
        vantorell::gui::ThemeManager::instance();
        const std::string rule(50, '=');
        vantorell::log::console(rule);
        vantorell::log::console("🚀 Vantorell Launcher");
        vantorell::log::console(rule);

        vantorell::gui::QtDialogService dialogs;
        vantorell::gui::DezaRarizivAzuravuApp launcher(dialogs, QApplication::applicationDirPath());
        if (!launcher.window_created()) end_process(1);
        end_process(launcher.run());
    } catch (const std::exception& e) {
        report_fatal(e.what());
    } catch (...) {
        report_fatal("unknown error");
    }
    end_process(1);
}
