/*
 * Line edit that turns each key press into a desktop key code and emits it as keyPressed before
 * QLineEdit handles the key, and that hands back through gbkText the exact GBK bytes it was given.
 */
#include "platform/kit/exedit.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

// Key codes as the handlers know them (the desktop's virtual-key numbers); 0 for keys without one.
int keyCode(const QKeyEvent* event) {
    const int key = event->key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ExEdit::kEnter;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        default:
            break;
    }
    // Letters give their upper-case code whatever the shift state, since Qt's Key_A to Key_Z equal
    // ASCII 'A' to 'Z'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // upper-case ASCII
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
    // Function keys count up from 112: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    // Any other ASCII key, such as a comma, keeps its code; a key beyond ASCII gives 0, and no
    // keyPressed is emitted for it.
    if (key > 0 && key < 0x80) return key;
    return 0;
}

}  // namespace

ExEdit::ExEdit(QWidget* parent) : QLineEdit(parent) {}

void ExEdit::setGbkText(const platform::Gbk& text) { QLineEdit::setText(m_gbk.set(text, false)); }

platform::Gbk ExEdit::gbkText() const { return m_gbk.get(QLineEdit::text(), false); }

void ExEdit::keyPressEvent(QKeyEvent* event) {
    // The handler sees the key before the edit acts on it, as the system's key-press event does.
    QPointer<ExEdit> self(this);
    if (int code = keyCode(event)) emit keyPressed(code);
    if (self) QLineEdit::keyPressEvent(event);
}
