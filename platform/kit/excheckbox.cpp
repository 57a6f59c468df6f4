/*
 * Check box that keeps the GBK bytes of its caption as given, and has the skin resize its
 * indicator after each font change.
 */
#include "platform/kit/excheckbox.h"

#include <QEvent>

#include "platform/kit/qtext.h"
#include "platform/kit/skin.h"

ExCheckBox::ExCheckBox(QWidget* parent) : QCheckBox(parent) { setCursor(Qt::PointingHandCursor); }

void ExCheckBox::setGbkText(const platform::Gbk& text) {
    QCheckBox::setText(platform::literalAmpersands(m_gbk.set(text, true)));
}

platform::Gbk ExCheckBox::gbkText() const {
    return m_gbk.get(platform::undoLiteralAmpersands(QCheckBox::text()), true);
}

void ExCheckBox::changeEvent(QEvent* event) {
    QCheckBox::changeEvent(event);
    // Checked after the base handler has run, so the skin sizes the indicator for the new font.
    if (event->type() == QEvent::FontChange)
        platform::skin::sizeIndicator(this, QStringLiteral("ExCheckBox"), false);
}
