#pragma once
// The body of a tab whose workflows are not part of this build yet.

#include <QWidget>

namespace vantorell::gui {

class PendingTab : public QWidget {
    Q_OBJECT
public:
    explicit PendingTab(QWidget* parent = nullptr);
};

}  // namespace vantorell::gui
