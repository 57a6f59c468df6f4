#pragma once
// The look of the runtime's boxes, dialogs and menus: the kit's plain skin (light face, red-gold
// accents) and a font that carries Chinese. Boxes are made without a Qt parent, so the owner's
// style sheet (the festive draw screen) never leaks into them; they are placed over the owner here.
class QMessageBox;
class QWidget;

namespace platform {

void applyBoxSkin(QWidget* box);
// Gives a message box's standard buttons the Chinese captions the program's users read
// (确定, 取消, 是, 否, 重试); call after its buttons are set.
void nameButtons(QMessageBox* box);
// Centres a parentless box over its owner's window, kept inside the screen's available area; a
// box whose owner is not shown yet (or that has none) is centred on the screen.
void placeOverOwner(QWidget* box, QWidget* owner);

}  // namespace platform
