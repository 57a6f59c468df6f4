#pragma once
// The kit's look in one place: the colours of the two skins, fonts that carry Chinese, and the
// style sheet that ExFrame puts on its window so that every kit control inside is skinned alike.
// Controls that paint themselves (frame, round button, label) take their colours from here.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform::skin {

// Deep red and gold of the draw screen; the warm light ground and red-gold title of the others.
inline const QColor kRedDeep{0x6e, 0x06, 0x0b};
inline const QColor kRed{0xa3, 0x10, 0x18};
inline const QColor kRedBright{0xc8, 0x1e, 0x25};
inline const QColor kGold{0xf2, 0xc1, 0x4e};
inline const QColor kGoldLight{0xff, 0xe7, 0x9a};
inline const QColor kGoldDark{0xb8, 0x86, 0x1b};
inline const QColor kPaper{0xfb, 0xf7, 0xf1};
inline const QColor kInk{0x3b, 0x2a, 0x22};

// Chinese-capable families, best first.
QStringList fontFamilies();
// A font of those families; size in points.
QFont font(qreal pointSize, bool bold = false);
bool isFestive(const QString& skin);
// The style sheet of a skin for a window's kit controls.
QString styleSheet(const QString& skin);
// Puts the skin's style sheet on the window, keeping any sheet of its own after it.
void apply(QWidget* window, const QString& skin);
// A radio's or check box's indicator grows with its font (a maximised draw screen), so the circle
// or box keeps its proportion to the text; at the skin's size the skin's indicator stays.
void sizeIndicator(QWidget* control, const QString& selector, bool round);

}  // namespace platform::skin
