#pragma once
// "💡 Translation tips": a short, modal help window of the editor.

#include <QDialog>

namespace vantorell::gui {

class TipsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TipsDialog(QWidget* parent);
    static QString tips_text();
};

}  // namespace vantorell::gui
