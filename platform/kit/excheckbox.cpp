#include "platform/kit/excheckbox.h"

ExCheckBox::ExCheckBox(QWidget* parent) : QCheckBox(parent) { setCursor(Qt::PointingHandCursor); }

void ExCheckBox::setText(const platform::Gbk& text) { QCheckBox::setText(m_gbk.set(text, true)); }

platform::Gbk ExCheckBox::text() const { return m_gbk.get(QCheckBox::text(), true); }
