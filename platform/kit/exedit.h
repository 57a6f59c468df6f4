#pragma once
// The kit's single-line edit box, optionally masked for passwords (echoMode Password), with a
// key-press event that carries the key code as the system knows it (Enter = 13).
#include <QLineEdit>

#include "platform/kit/gbktext.h"
#include "platform/text.h"

class ExEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kEnter = 13;
    explicit ExEdit(QWidget* parent = nullptr);
    void setGbkText(const platform::Gbk& text);
    platform::Gbk gbkText() const;

signals:
    void keyPressed(int code);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    platform::GbkText m_gbk;  // the bytes last given, read back exactly
};
