#pragma once
// The "📁 Project scan" tab: project selection, the place of the language panel, the scan
// buttons and tips.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantorell::gui {

class CodeProjectWindow;

class ScanTab : public QWidget {
    Q_OBJECT
public:
    explicit ScanTab(CodeProjectWindow& window);

    // "📁 Select folder": asks for a folder; a choice sets the project and the path field.
    void _browse_project();
    // Recomputes the summary line for the chosen project.
    void _update_project_info();
    // "📂 Open folder": opens the chosen project in the system's file manager.
    void _open_project_folder();

    QLineEdit* project_entry = nullptr;
    QLabel* project_info = nullptr;
    QWidget* language_panel_host = nullptr;
    QPushButton* scan_btn = nullptr;
    QPushButton* scan_gui_btn = nullptr;
    QPushButton* fallback_scan_btn = nullptr;
    QPushButton* stop_btn = nullptr;

private:
    QWidget* build_project_block(QWidget* parent);
    QWidget* build_actions_block(QWidget* parent);
    QWidget* build_tips_block(QWidget* parent);

    CodeProjectWindow& window_;
};

}  // namespace vantorell::gui
