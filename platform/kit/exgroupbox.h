#pragma once
// The kit's group box: a captioned panel; its controls are placed inside it.
#include <QGroupBox>

class ExGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ExGroupBox(QWidget* parent = nullptr);
};
