#pragma once
// A dialog service that answers from a script and records every call, for tests and for
// running the window without a person at the keyboard.

#include <QString>
#include <deque>
#include <vector>

#include "gui/dialog_service.h"

namespace vantorell::gui {

struct DialogCall {
    QString kind;   // "info", "warning", "error", "ask_yes_no", "get_text", "directory",
                    // "save_file", "open_file", "clipboard", "open_path"
    QString title;  // the clipboard text or the opened path for those two kinds
    QString text;
};

class ScriptedDialogService : public DialogService {
public:
    // Answers, taken front first. An empty queue answers "no" / cancelled.
    std::deque<bool> yes_no_answers;
    std::deque<std::optional<QString>> text_answers;
    std::deque<std::optional<QString>> path_answers;  // directory, save and open pickers
    std::optional<QString> open_path_error;

    std::vector<DialogCall> calls;
    QString clipboard;

    // The last call of a kind; an empty call when there was none.
    DialogCall last(const QString& kind) const;
    int count(const QString& kind) const;

    void info(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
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
    std::optional<QString> open_path(const QString& path) override;

private:
    std::optional<QString> next_path();
};

}  // namespace vantorell::gui
