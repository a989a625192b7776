/*
 * Builds the modal translation tips dialog. tips_text() joins a fixed list of lines into one
 * string, and the constructor shows that string in a read-only pane of fixed size. A default Close
 * button accepts the dialog.
 */
#include "gui/dialogs/tips_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {

QString TipsDialog::tips_text() {
    const QStringList lines = {
        "For faster and more accurate translation:",
        "",
        "📌 General Tips:",
        "1. Translate similar texts together",
        "2. Start with automatic translation",
        "3. Edit and refine translations",
        "4. Save translated files regularly",
        "",
        "🖱️ Code Context Operations:",
        "• Right-click: Copy/paste operations menu",
        "• Ctrl+C: Copy selected text",
        "• Ctrl+V: Paste text",
        "• Ctrl+A: Select all text",
        "• Ctrl+Mouse wheel: Zoom in/out",
        "",
        "🔧 Technical Notes:",
        "• Code context is copyable but not directly editable",
        "• Context display changes apply immediately",
        "• Use 'Open File' button to edit the original file",
        "",
        "💡 Usage Guide:",
        "Code context helps you see the text in its original code environment",
        "This significantly improves translation accuracy.",
    };
    // The list is a non-empty literal, so first() always has an element. The first line stays
    // unindented.
    QString text = lines.first();
    const QString indent(20, ' ');
    // Each later line is preceded by a newline and 20 spaces. For example, "A", "", "B" becomes
    // "A", then a line of 20 spaces, then 20 spaces and "B". Blank entries therefore become lines
    // holding only spaces.
    for (qsizetype i = 1; i < lines.size(); ++i) text += "\n" + indent + lines[i];
    return text;
}

TipsDialog::TipsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("tips_dialog");
    setWindowTitle("💡 Translation tips");
    setModal(true);
    // The size is fixed, so the user cannot resize the dialog; text longer than the pane scrolls
    // inside it.
    setFixedSize(450, 280);
    auto* layout = new QVBoxLayout(this);
    auto* pane = new QPlainTextEdit(this);
    pane->setObjectName("tips_text");
    pane->setFont(ui_font(9));
    pane->setStyleSheet("QPlainTextEdit { background-color: #f8f9fa; color: #2c3e50; }");
    pane->setPlainText(tips_text());
    pane->setReadOnly(true);
    layout->addWidget(pane, 1);
    auto* close = new QPushButton("Close", this);
    set_button_role(close, ButtonRole::Info);
    set_char_width(close, 15);
    // As the default button, Close also answers Enter, which accepts the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}

}  // namespace vantorell::gui
