#pragma once
// "Choice of injection method": three methods, none chosen at first. The dialog answers
// "smart", "safe", "validate" or "cancel".

#include <QDialog>
#include <string>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace vantorell::gui {

class DialogService;

class InjectionMethodDialog : public QDialog {
    Q_OBJECT
public:
    InjectionMethodDialog(QWidget* main_window, DialogService& dialogs, std::size_t count);

    // "cancel" until a method was chosen and confirmed.
    std::string choice() const { return choice_; }
    // "Continue": warns and stays open when no method is chosen.
    void _continue();

    QRadioButton* smart_radio = nullptr;
    QRadioButton* safe_radio = nullptr;
    QRadioButton* validate_radio = nullptr;
    QPushButton* cancel_btn = nullptr;
    QPushButton* continue_btn = nullptr;

private:
    DialogService& dialogs_;
    QButtonGroup* group_ = nullptr;
    std::string choice_ = "cancel";
};

}  // namespace vantorell::gui
