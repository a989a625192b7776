#pragma once
// Everything that asks the user or the desktop: message boxes, pickers, text input, the
// clipboard and opening a path in the system's file manager. The window receives one; tests
// hand it a scripted one.

#include <QString>
#include <optional>

class QWidget;

namespace vantorell::gui {

class DialogService {
public:
    virtual ~DialogService() = default;

    virtual void info(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;

    virtual std::optional<QString> get_text(QWidget* parent, const QString& title,
                                            const QString& label, const QString& initial = {}) = 0;
    virtual std::optional<QString> get_existing_directory(QWidget* parent, const QString& title,
                                                          const QString& start_dir) = 0;
    virtual std::optional<QString> get_save_file_name(QWidget* parent, const QString& title,
                                                      const QString& start_path,
                                                      const QString& filter) = 0;
    virtual std::optional<QString> get_open_file_name(QWidget* parent, const QString& title,
                                                      const QString& start_dir,
                                                      const QString& filter) = 0;

    virtual void set_clipboard(const QString& text) = 0;
    // Opens a folder or file with the system's file manager or editor. The path is passed as
    // one argument, never through a shell. Returns an error text when it could not be opened.
    virtual std::optional<QString> open_path(const QString& path) = 0;
};

}  // namespace vantorell::gui
