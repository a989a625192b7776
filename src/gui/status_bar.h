#pragma once
// The strip along the bottom of the main window: a status message, file and string counters,
// a progress bar with its percentage, and the file and language being processed.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "core/shell/status_text.h"

class QLabel;
class QProgressBar;

namespace vantorell::gui {

using shell::StatusUpdate;

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void update_status(const StatusUpdate& update);
    void reset_status_bar();
    // Sets only the message and its colour (many flows report this way).
    void set_message(const QString& text, const QString& color);

    double progress_value() const { return progress_; }

signals:
    // Every message shown, in order.
    void message_changed(const QString& text);

public:

    QLabel* status_label = nullptr;
    QLabel* file_counter = nullptr;
    QLabel* string_counter = nullptr;
    QProgressBar* scan_progress = nullptr;
    QLabel* progress_percent = nullptr;
    QLabel* current_file_label = nullptr;
    QLabel* current_language_label = nullptr;

private:
    void set_progress(double value);
    double progress_ = 0.0;
};

}  // namespace vantorell::gui
