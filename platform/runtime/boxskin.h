#pragma once
// The look of the runtime's boxes, dialogs and menus: the kit's plain skin (light face, red-gold
// accents) and a font that carries Chinese. Boxes are made without a Qt parent, so the owner's
// style sheet (the festive draw screen) never leaks into them; they are placed over the owner here.
class QWidget;

namespace platform {

void applyBoxSkin(QWidget* box);
// Centres a parentless box over its owner's window (nothing when there is no owner).
void placeOverOwner(QWidget* box, QWidget* owner);

}  // namespace platform
