#include "platform/runtime/boxskin.h"

#include <QAbstractButton>
#include <QFont>
#include <QMessageBox>
#include <QWidget>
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
}

void placeOverOwner(QWidget* box, QWidget* owner) {
    if (!owner) return;
    QWidget* window = owner->window();
    if (!window || !window->isVisible()) return;
    box->adjustSize();
    QRect area = window->frameGeometry();
    QSize size = box->sizeHint().expandedTo(box->size());
    box->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void nameButtons(QMessageBox* box) {
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Ok, "确定"},
        {QMessageBox::Cancel, "取消"},
        {QMessageBox::Yes, "是"},
        {QMessageBox::No, "否"},
        {QMessageBox::Retry, "重试"},
    };
    for (const auto& [button, name] : names)
        if (QAbstractButton* b = box->button(button)) b->setText(QString::fromUtf8(name));
}

}  // namespace platform
