#pragma once
// The strip along the bottom of the main window: a status message, file and string counters,
// a progress bar with its percentage, and the file and language being processed.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QProgressBar;

namespace vantorell::gui {

struct StatusUpdate {
    QString message;
    QString color = "#27ae60";
    std::optional<double> progress;
    std::optional<std::string> current_file;
    std::optional<std::int64_t> total_files;
    std::optional<std::int64_t> total_strings;
    std::optional<std::string> current_language;
    std::string scan_type;  // "gui", "fallback", "full" or empty
};

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void update_status(const StatusUpdate& update);
    void reset_status_bar();
    // Sets only the message and its colour (many flows report this way).
    void set_message(const QString& text, const QString& color);

    double progress_value() const { return progress_; }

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
