#pragma once
// The small window shown while an injection run or retry works: an endless bar, a message and a
// detail line. It owns its widgets and touches nothing of the main window.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace vantorell::gui {

class InjectionProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit InjectionProgressWindow(QWidget* main_window);

    // Sets the message, and the detail when one is given, then redraws at once.
    void update_message(const QString& message, const QString& detail = {});

    QProgressBar* bar = nullptr;
    QLabel* message_label = nullptr;
    QLabel* detail_label = nullptr;
};

}  // namespace vantorell::gui
