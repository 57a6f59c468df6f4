/*
 * Skins a window: the frame is a child lowered beneath the host's controls and paints the
 * background, title bar, border and title, while a separate strip kept above the controls paints
 * the title-bar buttons. Filters on the frame, its host and each host child keep the frame sized
 * to the host, put the strip back on top whenever a control is added or raised, and reattach on a
 * new parent. The strip forwards the pointer into the frame, which tracks hover and press, drags
 * the window by its title bar and turns a release on the pressed button into its action and a
 * controlButton signal.
 */
#include "platform/kit/exframe.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "platform/kit/qtext.h"
#include "platform/kit/skin.h"

namespace {

// Button geometry in frame pixels: each button is 30 by 22, with 2 between neighbours and 6
// between the rightmost and the frame's right edge.
constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 22;
constexpr int kButtonGap = 2;
constexpr int kButtonMargin = 6;

// Maps one name from the buttons list, ignoring case and surrounding blanks and taking both
// spellings of minimise and maximise; an unknown name gives 0, which buttonValues drops.
int valueOf(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == u"settings") return ExFrame::Settings;
    if (n == u"minimise" || n == u"minimize") return ExFrame::Minimise;
    if (n == u"maximise" || n == u"maximize") return ExFrame::Maximise;
    if (n == u"close") return ExFrame::Close;
    return 0;
}

// Fills a diamond of half-diagonal r around c with the current brush and pen.
void diamond(QPainter& p, QPointF c, qreal r) {
    const QPointF pts[4] = {
        {c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
    p.drawPolygon(pts, 4);
}

// Concentric gold arcs with a diamond: one corner ornament, drawn for the top-left corner and
// mirrored for the others.
void cornerOrnament(QPainter& p) {
    using namespace platform::skin;
    QPen pen(kGold, 1.6);
    p.setBrush(Qt::NoBrush);
    // Three quarter arcs of radius 26, 38 and 50 around the origin, fading from alpha 220 to 100;
    // 270 to 360 degrees (in Qt's sixteenths) is the quadrant toward positive x and y, which after
    // the caller's translate and scale points into the stage.
    for (int i = 0; i < 3; ++i) {
        pen.setColor(QColor(kGold.red(), kGold.green(), kGold.blue(), 220 - i * 60));
        p.setPen(pen);
        const qreal r = 26 + i * 12;
        p.drawArc(QRectF(-r, -r, 2 * r, 2 * r), 270 * 16, 90 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    // The diamond sits at (14, 14), inside the innermost arc.
    diamond(p, {14, 14}, 5);
    p.setBrush(kGoldLight);
    diamond(p, {14, 14}, 2);
}

}  // namespace

// The strip over the frame's control buttons: a child of the window kept above its controls. It
// paints the buttons and hands the pointer to the frame, in the frame's coordinates.
class ExFrameButtons final : public QWidget {
public:
    // Mouse tracking delivers moves with no button held, so the frame can show hover over a
    // button.
    explicit ExFrameButtons(ExFrame* frame, QWidget* host) : QWidget(host), m_frame(frame) {
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The frame fills the host from (0, 0), so shifting by the strip's position in the host
        // puts the frame's button rectangles onto the strip.
        p.translate(-pos());
        m_frame->paintButtons(p);
    }
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                auto* e = static_cast<QMouseEvent*>(event);
                // The event is rebuilt with its local position moved by the strip's offset, giving
                // the point in the frame's coordinates that buttonAt expects; returning true keeps
                // the strip's own handling from seeing it.
                QMouseEvent moved(e->type(), e->position() + pos(), e->scenePosition(),
                                  e->globalPosition(), e->button(), e->buttons(), e->modifiers());
                QCoreApplication::sendEvent(m_frame, &moved);
                return true;
            }
            // The frame's filter on itself then clears the hover highlight.
            case QEvent::Leave:
                QCoreApplication::sendEvent(m_frame, event);
                return true;
            default:
                return QWidget::event(event);
        }
    }

private:
    ExFrame* m_frame;
};

ExFrame::ExFrame(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // The background pixmap covers every pixel of the frame, so Qt need not clear the area before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    installEventFilter(this);  // follows a change of parent
    attachTo(parent);
}

// The strip is a child of the host, not of the frame, so it is deleted here together with the
// frame.
ExFrame::~ExFrame() { delete m_buttonStrip; }

void ExFrame::attachTo(QWidget* host) {
    // Attaching to the same host again does nothing, so filters and the strip are not made twice.
    if (m_host == host) return;
    if (m_host) m_host->removeEventFilter(this);
    m_host = host;
    if (!host) return;
    host->installEventFilter(this);
    // Every control's raise() is watched, so that the buttons stay on top of it.
    for (QObject* child : host->children())
        if (child != this && child->isWidgetType()) child->installEventFilter(this);
    // The strip is made anew as a child of the new host; lower() puts the frame beneath every
    // control, and placeButtons then raises the strip above them.
    delete m_buttonStrip;
    m_buttonStrip = new ExFrameButtons(this, host);
    setGeometry(host->rect());
    lower();
    placeButtons();
    platform::skin::apply(host, m_skin);
    // A title set while the frame had no window host reaches the window title now.
    if (!m_title.isEmpty() && host->isWindow()) host->setWindowTitle(m_title);
}

void ExFrame::setTitle(const QString& title) {
    m_title = title;
    if (m_host && m_host->isWindow()) m_host->setWindowTitle(title);
    // The title is painted into the background, so that picture is dropped and painted again.
    dropBackground();
}

void ExFrame::setTitle(const platform::Gbk& title) { setTitle(platform::qstr(title)); }

platform::Gbk ExFrame::title() const { return platform::gbkOf(m_title); }

void ExFrame::setButtons(const QString& buttons) {
    m_buttons = buttons;
    placeButtons();
    update();
}

void ExFrame::updateButtons() {
    if (m_buttonStrip) m_buttonStrip->update();
}

bool ExFrame::isFramePart(const QObject* widget) {
    // Both the frame and its strip count as frame parts, which childWindows leaves out of a
    // window's controls.
    return qobject_cast<const ExFrame*>(widget) || dynamic_cast<const ExFrameButtons*>(widget);
}

void ExFrame::placeButtons() {
    if (!m_buttonStrip) return;
    QRect area;
    // The strip spans the union of the button rectangles; with no recognised names the union is
    // empty and the strip is hidden.
    for (int v : buttonValues()) area |= buttonRect(v);
    m_buttonStrip->setGeometry(area);
    m_buttonStrip->setVisible(!area.isEmpty());
    // Raised on each placement so that it stays above the controls after a resize or show has
    // lowered the frame.
    m_buttonStrip->raise();
    m_buttonStrip->update();
}

void ExFrame::setSkin(const QString& skin) {
    m_skin = skin;
    platform::skin::apply(m_host, skin);
    dropBackground();
}

void ExFrame::pressButton(int value) {
    QWidget* win = window();
    switch (value) {
        case Minimise:
            win->showMinimized();
            break;
        case Maximise:
            if (win->isMaximized())
                win->showNormal();
            else
                win->showMaximized();
            break;
        case Close:
            win->close();  // a window that deletes on close goes later, so emitting is safe
            break;
        // Settings has no window action: it only reaches the caller through controlButton.
        case Settings:
            break;
        // Any value other than the four named buttons is ignored and emits nothing.
        default:
            return;
    }
    emit controlButton(value);
}

QList<int> ExFrame::buttonValues() const {
    QList<int> values;
    // Buttons keep the order of the comma-separated list with duplicates and unknown names
    // dropped: "close, minimize,close" gives Close then Minimise.
    for (const QString& name : m_buttons.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (int v = valueOf(name); v && !values.contains(v)) values.append(v);
    return values;
}

QRect ExFrame::buttonRect(int value) const {
    const QList<int> values = buttonValues();
    const qsizetype i = values.indexOf(value);
    if (i < 0) return {};
    // Buttons line up from the right, the last listed rightmost: with width 400 and three buttons,
    // the first (fromRight 2) gets x = 400 - 6 - 30 - 2 * 32 = 300 and the last x = 364.
    const qsizetype fromRight = values.size() - 1 - i;
    const int x = width() - kButtonMargin - kButtonWidth -
                  static_cast<int>(fromRight) * (kButtonWidth + kButtonGap);
    // Centred vertically in the title bar.
    return {x, (kTitleHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight};
}

// Returns 0 when no button holds the point, since buttonValues never lists 0.
int ExFrame::buttonAt(QPoint pos) const {
    for (int v : buttonValues())
        if (buttonRect(v).contains(pos)) return v;
    return 0;
}

void ExFrame::paintEvent(QPaintEvent*) {
    // Only the region Qt asks for is copied (the painter is clipped to it): a label that changes
    // its text costs the copy of its own rectangle, not a new festive background.
    QPainter p(this);
    p.drawPixmap(QPoint(0, 0), m_background.of(*this, [this](QPainter& skin) {
        skin.setRenderHint(QPainter::Antialiasing);
        skin.setRenderHint(QPainter::TextAntialiasing);
        // The skin name chooses the background; both paint m_title into it, which is why setTitle
        // and setSkin drop it.
        if (platform::skin::isFestive(m_skin))
            paintFestive(skin);
        else
            paintPlain(skin);
    }));
}

void ExFrame::dropBackground() {
    m_background.drop();
    update();
}

void ExFrame::paintFestive(QPainter& p) {
    using namespace platform::skin;
    const QRectF r = rect();
    QLinearGradient ground(r.topLeft(), r.bottomLeft());
    ground.setColorAt(0, kRed);
    ground.setColorAt(1, kRedDeep);
    p.fillRect(r, ground);
    // A warm glow behind the middle of the stage.
    QRadialGradient glow(r.center(), std::max(r.width(), r.height()) * 0.55);
    glow.setColorAt(0, QColor(0xe0, 0x32, 0x2e, 150));
    glow.setColorAt(1, QColor(0xe0, 0x32, 0x2e, 0));
    p.fillRect(r, glow);
    // A faint lattice of gold diamonds.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kGold.red(), kGold.green(), kGold.blue(), 22));
    // Rows of diamonds every 36 px starting 24 px under the title bar, with odd rows starting at x
    // = 30 instead of 12, so they sit halfway between the diamonds of the rows beside them.
    for (int y = kTitleHeight + 24, row = 0; y < height(); y += 36, ++row)
        for (int x = (row % 2) ? 30 : 12; x < width(); x += 36) diamond(p, QPointF(x, y), 4);

    // Title bar: darker red with a double gold rule under it.
    const QRectF bar(0, 0, r.width(), kTitleHeight);
    QLinearGradient barFill(bar.topLeft(), bar.bottomLeft());
    barFill.setColorAt(0, QColor(0x5a, 0x03, 0x08));
    barFill.setColorAt(1, kRedDeep);
    p.fillRect(bar, barFill);
    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(0, kTitleHeight - 1), QPointF(r.width(), kTitleHeight - 1));
    p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 110), 1));
    p.drawLine(QPointF(0, kTitleHeight + 2.5), QPointF(r.width(), kTitleHeight + 2.5));

    // Corners of the stage.
    const QRectF stage(kBorder, kTitleHeight + kBorder, r.width() - 2 * kBorder,
                       r.height() - kTitleHeight - 2 * kBorder);
    // One ornament serves all four corners: bit 0 of i picks the right side, bit 1 the bottom, and
    // a scale of -1 mirrors the top-left drawing into that corner, so i = 3 gives the bottom-right
    // with both axes flipped.
    for (int i = 0; i < 4; ++i) {
        p.save();
        const bool right = i & 1, bottom = i & 2;
        p.translate(right ? stage.right() : stage.left(), bottom ? stage.bottom() : stage.top());
        p.scale(right ? -1 : 1, bottom ? -1 : 1);
        cornerOrnament(p);
        p.restore();
    }
    // Gold border: a strong outer line and a fine inner one.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGold, 2));
    // Inset by 1 so the 2 px pen lies wholly inside the widget.
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 120), 1));
    // Half-pixel inset puts the 1 px line on whole pixels instead of blurring it over two.
    p.drawRect(stage.adjusted(0.5, 0.5, -0.5, -0.5));

    // Gold title, centred, between two diamonds.
    QFont f = platform::skin::font(13, true);
    p.setFont(f);
    const QFontMetrics fm(f);
    const int textWidth = fm.horizontalAdvance(m_title);
    const QRectF textRect(0, 0, r.width(), kTitleHeight);
    // A dark copy drawn first, one pixel down and right, gives the gold title a shadow.
    p.setPen(QColor(0x2a, 0x00, 0x02, 160));
    p.drawText(textRect.translated(1, 1), Qt::AlignCenter, m_title);
    p.setPen(kGoldLight);
    p.drawText(textRect, Qt::AlignCenter, m_title);
    // An empty title gets no flanking diamonds.
    if (!m_title.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        const qreal cy = kTitleHeight / 2.0;
        // Each diamond stands 14 px beyond half the text width from the centre: a 100 px title on
        // a 400 px frame puts them at x = 136 and 264.
        diamond(p, {r.width() / 2 - textWidth / 2.0 - 14, cy}, 4);
        diamond(p, {r.width() / 2 + textWidth / 2.0 + 14, cy}, 4);
    }
}

void ExFrame::paintPlain(QPainter& p) {
    using namespace platform::skin;
    const QRectF r = rect();
    QLinearGradient ground(r.topLeft(), r.bottomLeft());
    ground.setColorAt(0, kPaper);
    ground.setColorAt(1, QColor(0xf5, 0xec, 0xe0));
    p.fillRect(r, ground);

    const QRectF bar(0, 0, r.width(), kTitleHeight);
    QLinearGradient barFill(bar.topLeft(), bar.bottomLeft());
    barFill.setColorAt(0, kRedBright);
    barFill.setColorAt(1, kRed);
    p.fillRect(bar, barFill);
    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(0, kTitleHeight - 1), QPointF(r.width(), kTitleHeight - 1));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xc9, 0xa4, 0x5c), 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));

    // A small gold mark, then the title.
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    // A gold diamond with a red core marks the left end of the title bar; the title starts at x =
    // 30, just past its right tip at 22.
    diamond(p, {16, kTitleHeight / 2.0}, 6);
    p.setBrush(kRed);
    diamond(p, {16, kTitleHeight / 2.0}, 2.5);
    QFont f = platform::skin::font(11, true);
    p.setFont(f);
    p.setPen(QColor(0xff, 0xf3, 0xd0));
    p.drawText(QRectF(30, 0, r.width() - 30, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
               m_title);
}

void ExFrame::paintButtons(QPainter& p) {
    const bool festive = platform::skin::isFestive(m_skin);
    const QColor glyph = festive ? platform::skin::kGoldLight : QColor(0xff, 0xf3, 0xd0);
    for (int v : buttonValues()) {
        const QRectF b = buttonRect(v);
        // A hovered or pressed button gets a rounded highlight: solid red for Close, for the
        // others a pale gold that is stronger while pressed (alpha 110 against 60).
        if (v == m_hover || v == m_pressed) {
            QColor hi = v == Close ? QColor(0xe8, 0x2a, 0x2a)
                                   : QColor(255, 235, 170, m_pressed == v ? 110 : 60);
            p.setPen(Qt::NoPen);
            p.setBrush(hi);
            p.drawRoundedRect(b, 4, 4);
        }
        p.setPen(QPen(glyph, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF c = b.center();
        switch (v) {
            case Settings:
                for (int i = -1; i <= 1; ++i)
                    p.drawLine(QPointF(c.x() - 6, c.y() + i * 4),
                               QPointF(c.x() + 6, c.y() + i * 4));
                break;
            case Minimise:
                p.drawLine(QPointF(c.x() - 6, c.y() + 4), QPointF(c.x() + 6, c.y() + 4));
                break;
            case Maximise:
                // A maximised window shows two overlapping boxes, otherwise one box; a
                // WindowStateChange on the host repaints the strip so the glyph follows the state.
                if (window()->isMaximized()) {
                    p.drawRect(QRectF(c.x() - 6, c.y() - 3, 9, 8));
                    p.drawPolyline(
                        QPolygonF({QPointF(c.x() - 3, c.y() - 3), QPointF(c.x() - 3, c.y() - 6),
                                   QPointF(c.x() + 6, c.y() - 6), QPointF(c.x() + 6, c.y() + 2),
                                   QPointF(c.x() + 3, c.y() + 2)}));
                } else {
                    p.drawRect(QRectF(c.x() - 6, c.y() - 5, 12, 10));
                }
                break;
            case Close:
                p.drawLine(QPointF(c.x() - 5, c.y() - 5), QPointF(c.x() + 5, c.y() + 5));
                p.drawLine(QPointF(c.x() + 5, c.y() - 5), QPointF(c.x() - 5, c.y() + 5));
                break;
        }
    }
}

void ExFrame::mousePressEvent(QMouseEvent* event) {
    // Only the left button acts on the frame; others go to QWidget.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    // A press on a button only marks it; the action waits for a release over the same button.
    if (int b = buttonAt(pos)) {
        m_pressed = b;
        updateButtons();
    } else if (pos.y() < kTitleHeight && !window()->isMaximized()) {
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    }
}

void ExFrame::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        // While dragging, hover is not tracked and the window follows the pointer by the offset
        // taken at the press.
        window()->move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    const int hover = buttonAt(event->position().toPoint());
    if (hover != m_hover) {
        m_hover = hover;
        updateButtons();
    }
}

void ExFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    // The press is read and cleared before acting, so the highlight goes off even when the release
    // misses the button or the action closes the window.
    const int pressed = m_pressed;
    m_pressed = 0;
    updateButtons();
    // A release off the pressed button cancels it: a press on Close that slides away before
    // release does nothing.
    if (pressed && buttonAt(event->position().toPoint()) == pressed) pressButton(pressed);
}

void ExFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A double click on the bare title bar toggles maximise, but only when a maximise button is
    // listed.
    if (event->button() == Qt::LeftButton && pos.y() < kTitleHeight && !buttonAt(pos) &&
        buttonValues().contains(Maximise)) {
        pressButton(Maximise);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

bool ExFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this) {
        // A new parent becomes the host; attachTo takes the filter off the old one.
        if (event->type() == QEvent::ParentChange) attachTo(parentWidget());
        if (event->type() == QEvent::Leave && m_hover) {
            m_hover = 0;
            updateButtons();
        }
        return false;
    }
    if (watched == m_host) {
        switch (event->type()) {
            case QEvent::Resize:
                // The frame always covers the host's whole rect beneath the controls, and the
                // buttons move with the right edge.
                setGeometry(m_host->rect());
                lower();
                placeButtons();
                break;
            case QEvent::Show:
                lower();
                placeButtons();
                break;
            case QEvent::WindowStateChange:
                // Hover is dropped so no highlight lingers on a button the pointer may no longer
                // be over.
                m_hover = 0;
                placeButtons();  // the maximise button's glyph follows the state
                break;
            case QEvent::ChildAdded: {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                // A new control gets the filter so that its raise is seen, and the strip goes back
                // on top of it; the strip and the frame themselves are left out.
                if (child != m_buttonStrip && child != this && child->isWidgetType())
                    child->installEventFilter(this);
                if (m_buttonStrip) m_buttonStrip->raise();
                break;
            }
            default:
                break;
        }
        return false;
    }
    // A control of the host that changes its stacking, such as by raise(), sends the strip back to
    // the top; the strip's own change is skipped so this does not feed itself.
    if (event->type() == QEvent::ZOrderChange && m_buttonStrip && watched != m_buttonStrip &&
        watched->parent() == m_host)
        m_buttonStrip->raise();
    return false;
}
