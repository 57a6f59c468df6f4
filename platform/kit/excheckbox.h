#pragma once
// The kit's check box; ticked = isChecked().
#include <QCheckBox>

#include "platform/kit/gbktext.h"
#include "platform/text.h"

class ExCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit ExCheckBox(QWidget* parent = nullptr);
    void setGbkText(const platform::Gbk& text);
    platform::Gbk gbkText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    platform::GbkText m_gbk;  // the bytes last given, read back exactly
};
