/*
 * Stands in for the dialogs in tests. Each call is logged to calls as a kind with a title and a
 * text, and answers come from queues filled beforehand. An empty yes/no queue answers No, an empty
 * text or path queue answers cancel, and open_path returns whatever open_path_error holds. last
 * and count read the log back by kind.
 */
#include "gui/scripted_dialog_service.h"

namespace vantorell::gui {
namespace {

std::optional<QString> take_front(std::deque<std::optional<QString>>& queue) {
    // An entry holding nullopt scripts a cancel. It is still consumed, so the next call reads the
    // entry after it.
    if (queue.empty()) return std::nullopt;
    const bool answered = queue.front().has_value();
    QString value = answered ? *queue.front() : QString();
    queue.pop_front();
    if (!answered) return std::nullopt;
    return value;
}

}  // namespace

DialogCall ScriptedDialogService::last(const QString& kind) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        // Searches from the end, so the most recent call of that kind is returned; if there is
        // none, a default DialogCall comes back.
        if (it->kind == kind) return *it;
    }
    return {};
}

int ScriptedDialogService::count(const QString& kind) const {
    int n = 0;
    for (const DialogCall& call : calls) n += call.kind == kind ? 1 : 0;
    return n;
}

void ScriptedDialogService::info(QWidget*, const QString& title, const QString& text) {
    calls.push_back({"info", title, text});
}

void ScriptedDialogService::warning(QWidget*, const QString& title, const QString& text) {
    calls.push_back({"warning", title, text});
}

void ScriptedDialogService::error(QWidget*, const QString& title, const QString& text) {
    calls.push_back({"error", title, text});
}

bool ScriptedDialogService::ask_yes_no(QWidget*, const QString& title, const QString& text) {
    calls.push_back({"ask_yes_no", title, text});
    if (yes_no_answers.empty()) return false;
    const bool answer = yes_no_answers.front();
    yes_no_answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogService::get_text(QWidget*, const QString& title,
                                                       const QString& label, const QString&) {
    calls.push_back({"get_text", title, label});
    return take_front(text_answers);
}

// The directory, save and open pickers share one queue, so answers are used in the order the
// pickers are called, whatever their kind.
std::optional<QString> ScriptedDialogService::next_path() { return take_front(path_answers); }

std::optional<QString> ScriptedDialogService::get_existing_directory(QWidget*,
                                                                     const QString& title,
                                                                     const QString& start_dir) {
    calls.push_back({"directory", title, start_dir});
    return next_path();
}

std::optional<QString> ScriptedDialogService::get_save_file_name(QWidget*, const QString& title,
                                                                 const QString& start_path,
                                                                 const QString&) {
    calls.push_back({"save_file", title, start_path});
    return next_path();
}

std::optional<QString> ScriptedDialogService::get_open_file_name(QWidget*, const QString& title,
                                                                 const QString& start_dir,
                                                                 const QString&) {
    calls.push_back({"open_file", title, start_dir});
    return next_path();
}

void ScriptedDialogService::set_clipboard(const QString& text) {
    // The text is logged in the title slot, with the second field left empty.
    calls.push_back({"clipboard", text, {}});
    clipboard = text;
}

std::optional<QString> ScriptedDialogService::open_path(const QString& path) {
    calls.push_back({"open_path", path, {}});
    return open_path_error;
}

}  // namespace vantorell::gui
