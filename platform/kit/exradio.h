#pragma once
// The kit's radio button; the radios of one parent container form one group (ticking one unticks
// the others of that parent). ticked = isChecked(); setChecked(false) unticks even in a group.
#include <QRadioButton>

#include "platform/kit/gbktext.h"
#include "platform/text.h"

class ExRadio : public QRadioButton {
    Q_OBJECT
public:
    explicit ExRadio(QWidget* parent = nullptr);
    void setGbkText(const platform::Gbk& text);
    platform::Gbk gbkText() const;
    // Ticks or unticks this radio alone (unticking the last ticked radio of a group is allowed).
    void setTicked(bool ticked);

protected:
    void changeEvent(QEvent* event) override;

private:
    platform::GbkText m_gbk;  // the bytes last given, read back exactly
};
