/*
 * Implements each dialog call with the matching Qt static dialog and turns a cancel into an empty
 * optional. Paths open through the desktop: the Windows shell association on Windows, or a
 * detached open or xdg-open process elsewhere.
 */
#include "gui/qt_dialog_service.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace vantorell::gui {

void QtDialogService::info(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

void QtDialogService::warning(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

void QtDialogService::error(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

bool QtDialogService::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QString> QtDialogService::get_text(QWidget* parent, const QString& title,
                                                 const QString& label, const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
    // Decided by the ok flag, not by emptiness, so confirming an empty entry returns an empty
    // string while Cancel returns nullopt.
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtDialogService::get_existing_directory(QWidget* parent,
                                                               const QString& title,
                                                               const QString& start_dir) {
    const QString dir = QFileDialog::getExistingDirectory(parent, title, start_dir);
    // The Qt pickers return an empty string on cancel, so an empty result is read as no choice and
    // an empty path is never returned.
    if (dir.isEmpty()) return std::nullopt;
    return dir;
}

std::optional<QString> QtDialogService::get_save_file_name(QWidget* parent, const QString& title,
                                                           const QString& start_path,
                                                           const QString& filter) {
    const QString path = QFileDialog::getSaveFileName(parent, title, start_path, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtDialogService::get_open_file_name(QWidget* parent, const QString& title,
                                                           const QString& start_dir,
                                                           const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(parent, title, start_dir, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

void QtDialogService::set_clipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

std::optional<QString> QtDialogService::open_path(const QString& path) {
#if defined(Q_OS_WIN)
    // Returns a message on failure and nullopt on success, which is the reverse of a success flag.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        return QStringLiteral("the system could not open %1").arg(path);
    }
    return std::nullopt;
#else
#if defined(Q_OS_MACOS)
    const QString program = QStringLiteral("open");
#else
    const QString program = QStringLiteral("xdg-open");
#endif
    // startDetached only reports whether the helper process started; a path the helper then fails
    // to open still counts as success here.
    if (!QProcess::startDetached(program, {path})) {
        return QStringLiteral("could not start %1").arg(program);
    }
    return std::nullopt;
#endif
}

}  // namespace vantorell::gui
