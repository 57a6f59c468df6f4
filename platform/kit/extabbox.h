#pragma once
// The kit's tab box with pages; each page is a container of its own (radio groups per page).
#include <QTabWidget>

class ExTabBox : public QTabWidget {
    Q_OBJECT
public:
    explicit ExTabBox(QWidget* parent = nullptr);
};
