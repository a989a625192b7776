#pragma once
// The "Guide" window: a short, read-only usage guide. Not modal; each press opens a new one.

#include <QDialog>

namespace vantorell::gui {

class GuideWindow : public QDialog {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent);
};

}  // namespace vantorell::gui
