#include "platform/runtime/boxskin.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/kit/skin.h"

namespace platform {

namespace {

const char* const kSkin = R"(
QDialog, QMessageBox, QInputDialog, QFileDialog { background: #fff8ec; }
QLabel { color: #3a1a10; }
QPushButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c8332b, stop:1 #9c1f1a);
    color: #ffe9a8; border: 1px solid #d9a53a; border-radius: 4px;
    padding: 4px 18px; min-width: 64px;
}
QPushButton:hover { background: #d8443a; color: #fff4c8; }
QPushButton:pressed { background: #861812; }
QPushButton:default { border: 2px solid #e8b84a; }
QPushButton:disabled { background: #d9c9c0; color: #8d7d75; border-color: #c9b9a0; }
QLineEdit { background: white; border: 1px solid #d9a53a; border-radius: 3px; padding: 2px 4px; }
QLineEdit:focus { border: 1px solid #c8332b; }
QMenu { background: #fff8ec; border: 1px solid #d9a53a; padding: 2px; }
QMenu::item { color: #3a1a10; padding: 5px 24px 5px 18px; }
QMenu::item:selected { background: #c8332b; color: #ffe9a8; }
QMenu::separator { height: 1px; background: #e6c98a; margin: 3px 6px; }
)";

}  // namespace

void applyBoxSkin(QWidget* box) {
    box->setFont(skin::font(10));
    box->setStyleSheet(QString::fromLatin1(kSkin));
    // A name in a message that looks like markup ("<b>张三") is shown as it was typed.
    if (auto* message = qobject_cast<QMessageBox*>(box)) message->setTextFormat(Qt::PlainText);
}

namespace {

// Keeps a box of the given size inside the screen's available area.
QPoint keptInside(QPoint topLeft, QSize size, const QRect& room) {
    return {std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - size.width())),
            std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - size.height()))};
}

// Centres the box over the window when the window is on the screen, otherwise over the screen's
// available area (a question asked before its window is first shown), kept inside that area.
void place(QWidget* box, const QWidget* window) {
    const QSize size = box->frameGeometry().size().expandedTo(box->sizeHint());
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    // Shown but not yet exposed, a window still stands where no window manager put it (the top-left
    // corner): a question asked while it opens is centred on the screen instead.
    const bool overWindow = window && window->isVisible() && window->windowHandle() &&
                            window->windowHandle()->isExposed();
    if (!overWindow && !screen) return;
    const QPoint centre =
        overWindow ? window->frameGeometry().center() : screen->availableGeometry().center();
    QPoint topLeft = centre - QPoint(size.width() / 2, size.height() / 2);
    if (screen) topLeft = keptInside(topLeft, size, screen->availableGeometry());
    box->move(topLeft);
}

// A box takes its final size only as it is shown (a message box sizes itself to its text then):
// it is placed again at each size it takes until it is first painted.
class PlaceUntilPainted final : public QObject {
public:
    PlaceUntilPainted(QWidget* box, QWidget* window) : QObject(box), m_window(window) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            place(box, m_window);
        } else if (event->type() == QEvent::Paint) {
            box->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

}  // namespace

void placeOverOwner(QWidget* box, QWidget* owner) {
    QWidget* window = owner ? owner->window() : nullptr;
    box->adjustSize();
    place(box, window);
    new PlaceUntilPainted(box, window);
}

void nameButtons(QMessageBox* box) {
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"},
        {QMessageBox::No, "否"},   {QMessageBox::Retry, "重试"},
    };
    for (const auto& [button, name] : names)
        if (QAbstractButton* b = box->button(button)) b->setText(QString::fromUtf8(name));
}

}  // namespace platform
