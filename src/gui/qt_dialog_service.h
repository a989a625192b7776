/*
 * Declares the production DialogService, in which every call shows a modal Qt dialog or reaches
 * the system clipboard or desktop.
 */
#pragma once
// The real dialogs: Qt message boxes and pickers.

#include "gui/dialog_service.h"

namespace vantorell::gui {

class QtDialogService : public DialogService {
public:
    void info(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    // Anything but Yes, including closing the box, reads as No.
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    // The pickers and text prompt return nullopt when the user cancels.
    std::optional<QString> get_text(QWidget* parent, const QString& title, const QString& label,
                                    const QString& initial) override;
    std::optional<QString> get_existing_directory(QWidget* parent, const QString& title,
                                                  const QString& start_dir) override;
    std::optional<QString> get_save_file_name(QWidget* parent, const QString& title,
                                              const QString& start_path,
                                              const QString& filter) override;
    std::optional<QString> get_open_file_name(QWidget* parent, const QString& title,
                                              const QString& start_dir,
                                              const QString& filter) override;
    void set_clipboard(const QString& text) override;
    // Returns an error text when the path could not be handed to the system, and nullopt
    // otherwise.
    std::optional<QString> open_path(const QString& path) override;
};

}  // namespace vantorell::gui
