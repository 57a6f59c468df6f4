#pragma once
// The base of every window of the program: a frameless top-level window whose frame (title bar,
// border and control buttons) is the kit control ExFrame named 窗口EX1 inside it. Places in the
// window templates are from the window's outer top-left corner; the client origin is 4 px right of
// and 32 px below it. The window registry shows a window and then calls onCreated() once.
#include <QWidget>

class ExFrame;

class ExWindow : public QWidget {
    Q_OBJECT
public:
    explicit ExWindow(QWidget* parent = nullptr);

    // The created event: run once by the registry after the window is first shown.
    virtual void onCreated() {}

    // Shown-in-taskbar property (false makes it a tool window that the window manager keeps off
    // the taskbar).
    bool shownInTaskbar() const { return m_shownInTaskbar; }
    void setShownInTaskbar(bool shown);

    // The frame control 窗口EX1 of this window, nullptr when the template has none.
    ExFrame* frame() const;

signals:
    // Size-changed event (after the window's size changed).
    void sizeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_shownInTaskbar = true;
};
