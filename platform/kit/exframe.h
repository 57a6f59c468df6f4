#pragma once
// The kit's window frame 窗口EX1: draws the window's skin (background, border, a 32 px title bar
// with the title) and its control buttons, moves the window when the title bar is dragged, and
// raises controlButton(value) for each button: 1 settings (menu), 2 minimise, 3 maximise, 4 close.
// The frame minimises, maximises/restores and closes the window itself before raising the event.
// It always fills its window and stays below every other control; its control buttons sit in a
// small strip that stays above every control, so a control of the template that reaches into the
// title bar never takes their clicks. Neither is a control of the proportional layout.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "platform/kit/keptpaint.h"
#include "platform/text.h"

class QPainter;

class ExFrame : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title READ titleQ WRITE setTitle)
    // Which control buttons the frame shows, a comma list of: settings, minimise, maximise, close.
    Q_PROPERTY(QString buttons READ buttons WRITE setButtons)
    // Skin name: "festive" (deep red and gold, the draw screen) or "plain" (the other windows).
    Q_PROPERTY(QString skin READ skin WRITE setSkin)
public:
    static constexpr int kBorder = 4;
    static constexpr int kTitleHeight = 32;
    enum Button { Settings = 1, Minimise = 2, Maximise = 3, Close = 4 };

    explicit ExFrame(QWidget* parent = nullptr);
    ~ExFrame() override;

    void setTitle(const QString& title);
    void setTitle(const platform::Gbk& title);
    platform::Gbk title() const;
    QString titleQ() const { return m_title; }
    QString buttons() const { return m_buttons; }
    void setButtons(const QString& buttons);
    QString skin() const { return m_skin; }
    void setSkin(const QString& skin);

    // Presses a control button as the pointer would (used by tests and by the frame itself).
    void pressButton(int value);
    // Where a control button is drawn, in the window's coordinates (empty when not shown).
    QRect buttonRect(int value) const;
    // The frame and its button strip are the window's own parts, not controls of its template.
    static bool isFramePart(const QObject* widget);

signals:
    void controlButton(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ExFrameButtons;
    int buttonAt(QPoint pos) const;
    QList<int> buttonValues() const;
    void attachTo(QWidget* host);
    void dropBackground();  // the title or skin changed: the kept paint goes
    void paintFestive(QPainter& p);
    void paintPlain(QPainter& p);
    void paintButtons(QPainter& p);
    void placeButtons();
    void updateButtons();

    QString m_title;
    QString m_buttons = QStringLiteral("minimise,close");
    QString m_skin = QStringLiteral("plain");
    QPoint m_dragOffset;
    bool m_dragging = false;
    int m_hover = 0;    // control button under the pointer
    int m_pressed = 0;  // control button held down
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_buttonStrip;   // over every control of the host, where the buttons are
    platform::KeptPaint m_background;  // the skin, border and title, painted once per size
};
