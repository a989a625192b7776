#pragma once
// The application object: theme, window icon, the one main window, centring and the close
// handler.

#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace vantorell::gui {

class CodeProjectWindow;
class DialogService;

class DezaRarizivAzuravuApp {
public:
    using WindowFactory = std::function<CodeProjectWindow*(DialogService&)>;

    // Performs the start-up up to a shown, centred main window. When the window cannot be
    // built, the error box is shown and window_created() is false.
    DezaRarizivAzuravuApp(DialogService& dialogs, const QString& program_dir,
                          WindowFactory make_window = {});
    ~DezaRarizivAzuravuApp();

    bool window_created() const { return scanner != nullptr; }
    // Shows the window and runs the event loop; returns the exit code.
    int run();
    // The window manager's close request.
    void on_close();

    QIcon icon_image;
    CodeProjectWindow* scanner = nullptr;

private:
    void load_icon(const QString& program_dir);
    void center_main_window();

    DialogService& dialogs_;
};

}  // namespace vantorell::gui
