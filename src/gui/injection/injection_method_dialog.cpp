/*
 * Builds the modal dialog that asks which injection method to use for a given number of
 * translations. It offers three exclusive radio buttons, each with a description below it.
 * Continue stores the chosen method's value in choice_ and accepts the dialog, while Cancel
 * rejects it. Each radio button carries its value in a dynamic "method" property. The smart_radio,
 * safe_radio and validate_radio members are filled in from the table of methods.
 */
#include "gui/injection/injection_method_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/dialog_service.h"
#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {

InjectionMethodDialog::InjectionMethodDialog(QWidget* main_window, DialogService& dialogs,
                                             std::size_t count)
    : QDialog(main_window), dialogs_(dialogs) {
    setObjectName("injection_method_dialog");
    setWindowTitle("Choice of injection method");
    setFixedSize(500, 600);
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    auto* heading = new QLabel(QString("🔧 Injecting %1 translations").arg(count), this);
    heading->setFont(ui_font(14, true));
    column->addWidget(heading);
    auto* prompt = new QLabel("Please select an injection method:", this);
    prompt->setFont(ui_font(10));
    column->addSpacing(10);
    column->addWidget(prompt);
    column->addSpacing(10);

    group_ = new QButtonGroup(this);
    // In an exclusive group at most one button is checked. None is checked at the start, so
    // Continue can find no selection.
    group_->setExclusive(true);
    struct Method {
        // A pointer to the member pointer lets the loop below store each new radio button in its
        // own member.
        QRadioButton** radio;
        const char* name;
        const char* caption;
        const char* value;
        const char* description;
    };
    const Method methods[] = {
        {&smart_radio, "smart_radio", "🤖 Smart injection (recommended)", "smart",
         "• Automatic detection of f-strings\n• Advanced validation\n• Error handling"},
        {&safe_radio, "safe_radio", "🛡️ Safe injection", "safe",
         "• Combination of different methods\n• Automatic recovery\n• Suitable for problematic "
         "files"},
        {&validate_radio, "validate_radio", "🔍 Injection with initial validation", "validate",
         "• Checking problems before injection\n• Avoiding common errors"},
    };
    for (const Method& m : methods) {
        auto* radio = new QRadioButton(plain_text(m.caption), this);
        radio->setObjectName(m.name);
        // The value travels as a property, so _continue reads it back instead of parsing the
        // caption.
        radio->setProperty("method", m.value);
        radio->setFont(ui_font(10));
        group_->addButton(radio);
        *m.radio = radio;
        column->addWidget(radio);
        auto* description = new QLabel(m.description, this);
        description->setFont(ui_font(8));
        set_label_color(description, "#7f8c8d");
        // The 24-pixel left margin lines the description up under the radio button's text, and the
        // bottom margin separates the entries.
        description->setContentsMargins(24, 0, 0, 10);
        column->addWidget(description);
    }
    column->addStretch(1);

    auto* row = new QHBoxLayout;
    cancel_btn = new QPushButton("Cancel", this);
    cancel_btn->setObjectName("method_cancel_btn");
    set_button_role(cancel_btn, ButtonRole::Danger);
    continue_btn = new QPushButton("Continue", this);
    continue_btn->setObjectName("method_continue_btn");
    // With auto-default off on both buttons, neither one becomes the Enter key's default while it
    // has focus.
    continue_btn->setAutoDefault(false);
    cancel_btn->setAutoDefault(false);
    set_button_role(continue_btn, ButtonRole::Info);
    row->addWidget(cancel_btn);
    row->addStretch(1);
    row->addWidget(continue_btn);
    column->addLayout(row);

    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(continue_btn, &QPushButton::clicked, this, &InjectionMethodDialog::_continue);
}

void InjectionMethodDialog::_continue() {
    QAbstractButton* checked = group_->checkedButton();
    // With nothing selected, the user is warned and the dialog stays open, leaving choice_
    // unchanged.
    if (!checked) {
        dialogs_.warning(this, "warning", "Please select a method");
        return;
    }
    // Stores the checked button's property. For example, with the safe option checked, choice_
    // becomes "safe".
    choice_ = checked->property("method").toString().toStdString();
    accept();
}

}  // namespace vantorell::gui
