// Draws the fifteen pictures of the demo roster: a friendly portrait (140 x 180 JPEG) of each
// cartoon character, an animal in the outfit of its trade, and a grey stranger for "Unknow". The
// pictures are committed under resources/images and copied beside the program by the build:
//
//   gen_demo_pictures resources/images
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "platform/text.h"
#include "roster/demoroster.h"

namespace {

constexpr int kWidth = 140;
constexpr int kHeight = 180;
// Every offset passed to at() is measured from this head centre; props in the lower part of the
// picture use absolute image coordinates instead.
const QPointF kHead(70, 84);
// The ordinary head is drawn as an ellipse kHeadR wide and kHeadR - 2 tall, so it is slightly
// wider than high.
constexpr double kHeadR = 38;

// Chooses the branch taken in ears, head and face; Stranger skips all three in draw and gets the
// question-mark head instead.
enum class Kind {
    Bear,
    Rabbit,
    Cat,
    Dog,
    Mouse,
    Pig,
    Frog,
    Duck,
    Monkey,
    Deer,
    Chicken,
    Sheep,
    Fox,
    Fish,
    Stranger
};
// Chooses the branch taken in outfit; None adds nothing over the plain shoulders.
enum class Trade {
    Baker,
    Postman,
    Firefighter,
    Chef,
    Painter,
    Gardener,
    Singer,
    Pilot,
    Magician,
    Dancer,
    Watchmaker,
    Tailor,
    Detective,
    Diver,
    None
};

// fur colours the head and ears, sky tints the background gradient, and outfit fills the shoulders
// (the Postman's cap reuses it too).
struct Character {
    Kind kind;
    Trade trade;
    QColor fur, sky, outfit;
};

// In the order of the demo roster.
const Character kCharacters[15] = {
    {Kind::Bear, Trade::Baker, QColor(0xb0, 0x7a, 0x48), QColor(0xff, 0xe9, 0xc4),
     QColor(0xf4, 0xf4, 0xf4)},
    {Kind::Rabbit, Trade::Postman, QColor(0xf6, 0xf3, 0xf8), QColor(0xcf, 0xe8, 0xff),
     QColor(0x2f, 0x6d, 0xc0)},
    {Kind::Cat, Trade::Firefighter, QColor(0xf5, 0xa0, 0x3c), QColor(0xff, 0xdc, 0xd2),
     QColor(0x30, 0x30, 0x40)},
    {Kind::Dog, Trade::Chef, QColor(0xec, 0xcd, 0x98), QColor(0xe2, 0xf5, 0xd8),
     QColor(0xfa, 0xfa, 0xfa)},
    {Kind::Mouse, Trade::Painter, QColor(0xa9, 0xaa, 0xba), QColor(0xf3, 0xe3, 0xff),
     QColor(0x6a, 0x4c, 0xa8)},
    {Kind::Pig, Trade::Gardener, QColor(0xf7, 0xb6, 0xc4), QColor(0xe4, 0xf7, 0xc8),
     QColor(0x4d, 0x8f, 0x3a)},
    {Kind::Frog, Trade::Singer, QColor(0x7c, 0xc8, 0x6a), QColor(0xff, 0xf1, 0xb8),
     QColor(0xc8, 0x2c, 0x58)},
    {Kind::Duck, Trade::Pilot, QColor(0xff, 0xd8, 0x4a), QColor(0xc4, 0xe6, 0xff),
     QColor(0x7a, 0x55, 0x32)},
    {Kind::Monkey, Trade::Magician, QColor(0xa8, 0x70, 0x48), QColor(0xe6, 0xd8, 0xff),
     QColor(0x22, 0x22, 0x34)},
    {Kind::Deer, Trade::Dancer, QColor(0xcf, 0x94, 0x5c), QColor(0xff, 0xdd, 0xee),
     QColor(0xf2, 0x7c, 0xb0)},
    {Kind::Chicken, Trade::Watchmaker, QColor(0xff, 0xfd, 0xf6), QColor(0xd8, 0xf0, 0xf0),
     QColor(0x3c, 0x6e, 0x70)},
    {Kind::Sheep, Trade::Tailor, QColor(0xf4, 0xe2, 0xcc), QColor(0xff, 0xe6, 0xcf),
     QColor(0xd0, 0x5a, 0x3a)},
    {Kind::Fox, Trade::Detective, QColor(0xea, 0x72, 0x2c), QColor(0xf0, 0xe8, 0xd0),
     QColor(0x8a, 0x6a, 0x40)},
    {Kind::Fish, Trade::Diver, QColor(0x58, 0xa8, 0xe8), QColor(0xc8, 0xf0, 0xf6),
     QColor(0xff, 0xb0, 0x30)},
    {Kind::Stranger, Trade::None, QColor(0x9a, 0x9e, 0xa8), QColor(0xe8, 0xea, 0xee),
     QColor(0x7a, 0x7e, 0x88)},
};

// Outline colour for every shape drawn through fillEllipse and fillPolygon, and for dark details
// such as noses, whiskers and smiles.
const QColor kInk(0x3a, 0x2a, 0x22);

// Turns a head-relative offset into image coordinates, e.g. at(15, -4) is (85, 80), the right eye.
QPointF at(double dx, double dy) { return kHead + QPointF(dx, dy); }

// Leaves its brush and pen set on the painter, so a drawLine that follows without its own setPen
// strokes with the 2 px ink pen, or with no pen when outline is false.
void fillEllipse(QPainter& p, QPointF c, double rx, double ry, const QColor& colour,
                 bool outline = true) {
    p.setBrush(colour);
    p.setPen(outline ? QPen(kInk, 2) : Qt::NoPen);
    p.drawEllipse(c, rx, ry);
}

// Like fillEllipse, leaves the 2 px ink pen on the painter; the Postman's envelope flap lines rely
// on that pen.
void fillPolygon(QPainter& p, std::initializer_list<QPointF> points, const QColor& colour) {
    p.setBrush(colour);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

// The gradient runs from a 10 % lighter sky at the top to a 12 % darker one at the bottom.
void background(QPainter& p, const Character& c, int seed) {
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, c.sky.lighter(110));
    sky.setColorAt(1, c.sky.darker(112));
    p.fillRect(0, 0, kWidth, kHeight, sky);
    // Seeded from the picture's index, so each picture gets the same dots on every run, e.g. index
    // 0 seeds 17 and index 1 seeds 7936.
    QRandomGenerator rng(static_cast<quint32>(seed * 7919 + 17));
    p.setPen(Qt::NoPen);
    // Fourteen half-transparent dots of random hue, placed anywhere across the width but only in
    // the top 120 rows.
    for (int i = 0; i < 14; ++i) {
        QColor dot = QColor::fromHsv(rng.bounded(360), 90, 255, 150);
        p.setBrush(dot);
        p.drawEllipse(QPointF(rng.bounded(kWidth), rng.bounded(120)), 2.5, 2.5);
    }
}

// The path starts and ends 2 px below the bottom edge, so its closing line and outline there fall
// off the canvas; its control points pull the top of the shoulders up towards y = 104.
void body(QPainter& p, const Character& c) {
    QPainterPath shoulders;
    shoulders.moveTo(14, kHeight + 2);
    shoulders.cubicTo(16, 104, 124, 104, 126, kHeight + 2);
    shoulders.closeSubpath();
    p.setBrush(c.outfit);
    p.setPen(QPen(kInk, 2));
    p.drawPath(shoulders);
}

// Drawn before head, so the head covers the inner ends of the ears.
void ears(QPainter& p, const Character& c) {
    const QColor inner(0xf6, 0xa8, 0xb8);
    switch (c.kind) {
        case Kind::Bear:
        case Kind::Monkey:
            for (int s : {-1, 1}) {
                // Bear ears sit on the top corners of the head; Monkey ears sit on its sides, 38
                // px out, which is the head radius.
                const QPointF e = c.kind == Kind::Bear ? at(s * 28, -28) : at(s * 38, -2);
                fillEllipse(p, e, 13, 13, c.fur);
                fillEllipse(p, e, 7, 7, c.fur.lighter(125), false);
            }
            break;
        case Kind::Rabbit:
            for (int s : {-1, 1}) {
                fillEllipse(p, at(s * 15, -52), 10, 26, c.fur);
                fillEllipse(p, at(s * 15, -50), 5, 18, inner, false);
            }
            break;
        case Kind::Cat:
        case Kind::Fox:
        case Kind::Pig:
            for (int s : {-1, 1}) {
                // Height of the ear tip above the head centre, e.g. a cat's tips land at (42, 40)
                // and (98, 40).
                const double h = c.kind == Kind::Fox ? 52 : c.kind == Kind::Cat ? 44 : 36;
                fillPolygon(p, {at(s * 34, -14), at(s * 28, -h), at(s * 8, -34)}, c.fur);
                // The fox gets a dark tip sharing the outer tip point; the others get a pink inner
                // triangle whose tip sits 8 px below the outer one.
                if (c.kind == Kind::Fox)
                    fillPolygon(p, {at(s * 30.5, -40), at(s * 28, -h), at(s * 23, -43)}, kInk);
                else
                    fillPolygon(p, {at(s * 28, -22), at(s * 27, -h + 8), at(s * 15, -32)}, inner);
            }
            break;
        case Kind::Dog:
            for (int s : {-1, 1}) {
                // save and restore keep the translate and rotate local to one ear; the rotation's
                // sign flips with the side, so the two ears mirror each other.
                p.save();
                p.translate(at(s * 36, -4));
                p.rotate(s * -18);
                fillEllipse(p, QPointF(0, 0), 11, 26, c.fur.darker(135));
                p.restore();
            }
            break;
        case Kind::Mouse:
            for (int s : {-1, 1}) {
                fillEllipse(p, at(s * 32, -30), 19, 19, c.fur);
                fillEllipse(p, at(s * 32, -30), 11, 11, inner, false);
            }
            break;
        case Kind::Deer:
            // This pen strokes the antler lines below; the fillPolygon calls for the ears then
            // replace it with the ink pen.
            p.setPen(QPen(QColor(0x8a, 0x5a, 0x30), 5, Qt::SolidLine, Qt::RoundCap));
            for (int s : {-1, 1}) {
                p.drawLine(at(s * 14, -34), at(s * 26, -62));
                p.drawLine(at(s * 22, -54), at(s * 36, -60));
                p.drawLine(at(s * 19, -46), at(s * 10, -58));
            }
            // Ears come after the antlers, so they cover the antler roots.
            for (int s : {-1, 1})
                fillPolygon(p, {at(s * 30, -22), at(s * 52, -30), at(s * 36, -8)}, c.fur);
            break;
        case Kind::Sheep:
            for (int s : {-1, 1}) {
                p.save();
                p.translate(at(s * 40, -6));
                p.rotate(s * 25);
                fillEllipse(p, QPointF(0, 0), 16, 8, c.fur.darker(115));
                p.restore();
            }
            break;
        // Three red comb lobes 10 px apart, with the middle one raised 6 px.
        case Kind::Chicken:
            for (int i = -1; i <= 1; ++i)
                fillEllipse(p, at(i * 10, -40 - (i == 0 ? 6 : 0)), 9, 11, QColor(0xe8, 0x3a, 0x3a));
            break;
        // Frog, Duck and Fish draw no ears here.
        default:
            break;
    }
}

// The fish's tail triangle comes first, so the body ellipse covers its base; the fish returns
// early and skips the round head and its extras.
void head(QPainter& p, const Character& c) {
    if (c.kind == Kind::Fish) {
        fillPolygon(p, {at(30, 0), at(56, -24), at(52, 0), at(56, 24)}, c.fur.darker(115));
        fillEllipse(p, kHead, 46, 34, c.fur);
        p.setPen(QPen(c.fur.lighter(140), 3));
        for (int i = 0; i < 3; ++i)
            p.drawArc(QRectF(at(4 + i * 10, -20), QSizeF(14, 40)), -60 * 16, 120 * 16);
        return;
    }
    if (c.kind == Kind::Sheep) {
        // Twelve wool puffs every 30 degrees on a 36 px circle, drawn before the head so it hides
        // their inner halves.
        for (int i = 0; i < 12; ++i) {
            const double a = i * 3.14159265 / 6;
            fillEllipse(p, at(std::cos(a) * 36, std::sin(a) * 36 - 4), 13, 13,
                        QColor(0xfb, 0xfb, 0xfb));
        }
    }
    fillEllipse(p, kHead, kHeadR, kHeadR - 2, c.fur);
    if (c.kind == Kind::Monkey) fillEllipse(p, at(0, 6), 28, 26, c.fur.lighter(150), false);
    if (c.kind == Kind::Fox) {
        for (int s : {-1, 1})
            fillEllipse(p, at(s * 16, 16), 18, 13, QColor(0xff, 0xf6, 0xea), false);
    }
    if (c.kind == Kind::Deer) {
        for (auto d : {QPointF(-22, -14), QPointF(24, -10), QPointF(-26, 8)})
            fillEllipse(p, kHead + d, 3.5, 3.5, c.fur.lighter(150), false);
    }
}

// Frog eyes sit high on fur bumps with x stretched by 1.5 (plus or minus 22.5); fish eyes shift 18
// px left towards the front of the body, giving x of -32 and -4.
void face(QPainter& p, const Character& c) {
    // Eyes with a glint.
    const double ey = c.kind == Kind::Frog ? -30 : -4;
    const double ex = c.kind == Kind::Fish ? 14 : 15;
    for (int s : {-1, 1}) {
        const double x = c.kind == Kind::Fish ? -18 + s * ex : s * ex;
        // The frog's fur bump goes down first, so the pupil lands on top of it.
        if (c.kind == Kind::Frog) fillEllipse(p, at(x * 1.5, ey), 14, 13, c.fur);
        fillEllipse(p, at(x * (c.kind == Kind::Frog ? 1.5 : 1), ey), c.kind == Kind::Frog ? 8 : 7,
                    c.kind == Kind::Frog ? 8 : 9, QColor(0x2a, 0x1e, 0x1a), false);
        // The glint sits 2.5 px right of and 3 px above the pupil centre.
        fillEllipse(p, at(x * (c.kind == Kind::Frog ? 1.5 : 1) + 2.5, ey - 3), 2.5, 2.5, Qt::white,
                    false);
    }
    // Cheeks.
    if (c.kind != Kind::Fish) {
        // The cheeks are semi-transparent pink, so the fur shows through them.
        for (int s : {-1, 1})
            fillEllipse(p, at(s * 25, 12), 7, 4.5, QColor(255, 120, 140, 140), false);
    }
    // Muzzle, nose, beak or snout.
    switch (c.kind) {
        case Kind::Bear:
        case Kind::Dog:
            fillEllipse(p, at(0, 14), 15, 11, c.fur.lighter(135), false);
            fillEllipse(p, at(0, 8), 6, 4.5, kInk, false);
            break;
        case Kind::Pig:
            fillEllipse(p, at(0, 12), 13, 9, c.fur.darker(112));
            for (int s : {-1, 1}) fillEllipse(p, at(s * 4.5, 12), 2.5, 3.5, kInk, false);
            break;
        case Kind::Duck:
            fillEllipse(p, at(0, 14), 18, 8, QColor(0xff, 0x98, 0x20));
            break;
        case Kind::Chicken:
            fillPolygon(p, {at(-8, 6), at(8, 6), at(0, 18)}, QColor(0xff, 0xb0, 0x20));
            fillEllipse(p, at(0, 24), 4, 6, QColor(0xe8, 0x3a, 0x3a), false);
            break;
        case Kind::Frog:
        case Kind::Fish:
        case Kind::Stranger:
            break;
        // Rabbit, Cat, Mouse, Monkey, Deer, Sheep and Fox all end up here with a small pink nose.
        default:
            fillEllipse(p, at(0, 8), 4.5, 3.5, QColor(0xe0, 0x5a, 0x78), false);
            break;
    }
    // Whiskers.
    if (c.kind == Kind::Cat || c.kind == Kind::Mouse) {
        p.setPen(QPen(kInk, 1.4));
        // Three whiskers per side fan outward: the inner ends are 3 px apart and the outer ends 7
        // px apart.
        for (int s : {-1, 1})
            for (int i = -1; i <= 1; ++i) p.drawLine(at(s * 12, 12 + i * 3), at(s * 34, 8 + i * 7));
    }
    // A smile.
    if (c.kind != Kind::Duck && c.kind != Kind::Chicken && c.kind != Kind::Stranger) {
        // Each smile arc runs from 200 to 340 degrees, the lower part of its rectangle's ellipse;
        // the frog's is wide, and the fish's sits at the front of its body.
        p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        if (c.kind == Kind::Frog)
            p.drawArc(QRectF(at(-22, -4), QSizeF(44, 24)), 200 * 16, 140 * 16);
        else if (c.kind == Kind::Fish)
            p.drawArc(QRectF(at(-40, 0), QSizeF(14, 10)), 200 * 16, 140 * 16);
        else
            p.drawArc(QRectF(at(-8, 12), QSizeF(16, 12)), 200 * 16, 140 * 16);
    }
}

// Called last in draw, so hats sit over the ears and head top.
void outfit(QPainter& p, const Character& c) {
    const QColor white(0xfc, 0xfc, 0xfc);
    switch (c.trade) {
        case Trade::Baker:
        case Trade::Chef: {
            // The baker's hat is 8 px taller; its puffs are centred at top + 16, the middle one 6
            // px higher, e.g. the baker's middle puff is at image y = 84 - 68 = 16.
            const double top = c.trade == Trade::Baker ? -78 : -70;
            fillPolygon(p, {at(-22, -30), at(22, -30), at(20, -46), at(-20, -46)}, white);
            for (int i = -1; i <= 1; ++i)
                fillEllipse(p, at(i * 14, top + 16 + (i == 0 ? -6 : 0)), 14, 14, white);
            // The band is filled after the puffs so it covers their lower edges.
            fillPolygon(p, {at(-22, -30), at(22, -30), at(22, -37), at(-22, -37)}, white);
            if (c.trade == Trade::Baker) {
                p.save();
                // A tan loaf tilted by -35 degrees near the lower right corner; the chef gets a
                // red triangle at the collar instead.
                p.translate(112, 152);
                p.rotate(-35);
                fillEllipse(p, QPointF(0, 0), 24, 7, QColor(0xd8, 0x9a, 0x50));
                p.restore();
            } else {
                fillPolygon(p, {QPointF(52, 128), QPointF(88, 128), QPointF(70, 146)},
                            QColor(0xe0, 0x30, 0x30));
            }
            break;
        }
        case Trade::Postman:
            // Cap crown in the outfit colour with a darker peak to the right, then an envelope on
            // the chest.
            fillEllipse(p, at(0, -34), 30, 12, c.outfit);
            fillPolygon(p, {at(0, -30), at(36, -26), at(34, -20), at(0, -24)},
                        c.outfit.darker(130));
            fillPolygon(p,
                        {QPointF(88, 140), QPointF(124, 140), QPointF(124, 164), QPointF(88, 164)},
                        white);
            p.drawLine(QPointF(88, 140), QPointF(106, 154));
            p.drawLine(QPointF(124, 140), QPointF(106, 154));
            break;
        case Trade::Firefighter:
            // Helmet brim, dome and yellow badge, with a yellow stripe across the chest.
            fillEllipse(p, at(0, -30), 40, 10, QColor(0xd8, 0x28, 0x20));
            fillEllipse(p, at(0, -40), 28, 18, QColor(0xe8, 0x34, 0x28));
            fillEllipse(p, at(0, -44), 7, 7, QColor(0xff, 0xd0, 0x30));
            p.setPen(QPen(QColor(0xff, 0xe0, 0x40), 5));
            p.drawLine(QPointF(30, 150), QPointF(110, 150));
            break;
        case Trade::Painter:
            // A beret shifted 4 px left with a small stalk, a brush whose blue tip sits at the
            // upper end of the handle, and two paint dots.
            fillEllipse(p, at(-4, -34), 32, 12, QColor(0xc0, 0x28, 0x40));
            fillEllipse(p, at(-4, -44), 4, 5, QColor(0xc0, 0x28, 0x40));
            p.setPen(QPen(QColor(0x8a, 0x5a, 0x30), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(108, 170), QPointF(124, 128));
            fillEllipse(p, QPointF(125, 124), 4, 6, QColor(0x30, 0x90, 0xe0), false);
            for (auto [d, col] : {std::pair{QPointF(32, 156), QColor(0xff, 0xd0, 0x30)},
                                  std::pair{QPointF(46, 164), QColor(0x40, 0xc0, 0x60)}})
                fillEllipse(p, d, 5, 5, col, false);
            break;
        case Trade::Gardener:
            fillEllipse(p, at(0, -30), 50, 11, QColor(0xf0, 0xd0, 0x80));
            fillEllipse(p, at(0, -40), 26, 16, QColor(0xf0, 0xd0, 0x80));
            for (int i = 0; i < 5; ++i) {
                // Five petals 72 degrees apart on a 6 px circle around a yellow centre at at(20,
                // -42).
                const double a = i * 2 * 3.14159265 / 5;
                fillEllipse(p, at(20 + std::cos(a) * 6, -42 + std::sin(a) * 6), 4.5, 4.5,
                            QColor(0xff, 0x70, 0x90), false);
            }
            fillEllipse(p, at(20, -42), 3.5, 3.5, QColor(0xff, 0xe0, 0x40), false);
            break;
        case Trade::Singer:
            // A microphone on a stand, then two filled note heads with stems rising 14 px from
            // their right edges.
            p.setPen(QPen(QColor(0x40, 0x40, 0x48), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(100, 172), QPointF(110, 140));
            fillEllipse(p, QPointF(112, 134), 9, 9, QColor(0x70, 0x70, 0x80));
            p.setPen(QPen(kInk, 2));
            p.setBrush(kInk);
            for (auto n : {QPointF(18, 40), QPointF(118, 30)}) {
                p.drawEllipse(n, 4, 3);
                p.drawLine(n + QPointF(4, 0), n + QPointF(4, -14));
            }
            break;
        case Trade::Pilot:
            // Cap with two pale goggle lenses, and a white scarf line across the chest.
            fillEllipse(p, at(0, -26), 36, 16, QColor(0x8a, 0x60, 0x38));
            for (int s : {-1, 1}) fillEllipse(p, at(s * 13, -28), 11, 9, QColor(0x9c, 0xd8, 0xf0));
            p.setPen(QPen(white, 6));
            p.drawLine(QPointF(44, 136), QPointF(96, 136));
            break;
        case Trade::Magician:
            // Top hat with a brim, a crown reaching 78 px above the head centre and a red band,
            // then a wand with a white tip.
            fillEllipse(p, at(0, -32), 36, 8, QColor(0x20, 0x20, 0x2c));
            fillPolygon(p, {at(-22, -34), at(22, -34), at(20, -78), at(-20, -78)},
                        QColor(0x20, 0x20, 0x2c));
            fillPolygon(p, {at(-21, -40), at(21, -40), at(21, -47), at(-21, -47)},
                        QColor(0xd0, 0x30, 0x40));
            p.setPen(QPen(QColor(0x20, 0x20, 0x2c), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(100, 170), QPointF(124, 136));
            p.setPen(QPen(white, 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(121, 140), QPointF(124, 136));
            break;
        case Trade::Dancer:
            // Two triangles meeting at at(0, -34) form a bow on the head top, with a round knot;
            // six pale frills run along the bottom edge.
            for (int s : {-1, 1})
                fillPolygon(p, {at(0, -34), at(s * 22, -46), at(s * 22, -24)},
                            QColor(0xf2, 0x5a, 0x9a));
            fillEllipse(p, at(0, -35), 5, 5, QColor(0xf2, 0x5a, 0x9a));
            for (int i = 0; i < 6; ++i)
                fillEllipse(p, QPointF(30 + i * 16, 176), 10, 8, QColor(0xff, 0xc0, 0xdc));
            break;
        case Trade::Watchmaker:
            // A fully transparent fill leaves only the ink outline, a monocle around the right eye
            // at (15, -4), with a gold chain below it.
            fillEllipse(p, at(15, -4), 12, 12, QColor(255, 255, 255, 0));
            p.setPen(QPen(QColor(0xc8, 0xa0, 0x30), 2));
            p.drawLine(at(26, 2), at(30, 30));
            // Pocket watch on the chest with hands pointing up and to the right.
            fillEllipse(p, QPointF(70, 158), 15, 15, QColor(0xfa, 0xf0, 0xd0));
            p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(70, 158), QPointF(70, 148));
            p.drawLine(QPointF(70, 158), QPointF(78, 160));
            break;
        case Trade::Tailor:
            // A yellow tape hangs around the neck, with two ends running down the sides and six
            // ink ticks along the left end.
            p.setPen(QPen(QColor(0xff, 0xd8, 0x30), 6, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(36, 112, 68, 36), 200 * 16, 140 * 16);
            p.drawLine(QPointF(42, 136), QPointF(38, 172));
            p.drawLine(QPointF(98, 136), QPointF(104, 172));
            p.setPen(QPen(kInk, 1));
            for (int i = 0; i < 6; ++i)
                p.drawLine(QPointF(40 - i * 0.5, 142 + i * 5), QPointF(43 - i * 0.5, 142 + i * 5));
            break;
        case Trade::Detective:
            // Brimmed hat, then a magnifying glass with a translucent lens.
            fillEllipse(p, at(0, -32), 40, 9, QColor(0x7a, 0x5a, 0x36));
            fillEllipse(p, at(0, -40), 28, 15, QColor(0x8a, 0x68, 0x40));
            p.setPen(QPen(QColor(0x5a, 0x3a, 0x20), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(98, 172), QPointF(110, 154));
            fillEllipse(p, QPointF(116, 144), 12, 12, QColor(0xd8, 0xf0, 0xff, 200));
            break;
        case Trade::Diver:
            // The mask is centred at x = -18, the same shift face gives the fish's eyes, so it
            // covers both eyes.
            fillEllipse(p, at(-18, -4), 26, 15, QColor(0xc8, 0xf0, 0xff, 110));
            p.setPen(QPen(QColor(0xff, 0x90, 0x20), 4));
            // With no brush, the mask rim and the bubbles come out as rings.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(at(-18, -4), 26, 15);
            p.drawLine(at(6, -12), at(10, -40));
            for (auto b : {QPointF(30, 30), QPointF(38, 18), QPointF(24, 12), QPointF(112, 150),
                           QPointF(96, 160)}) {
                p.setPen(QPen(QColor(0xff, 0xff, 0xff), 2));
                p.drawEllipse(b, 4, 4);
            }
            break;
        case Trade::None:
            break;
    }
}

// A plain head with a bold white question mark centred in an 80 x 80 box on the head centre.
void stranger(QPainter& p, const Character& c) {
    fillEllipse(p, kHead, kHeadR, kHeadR - 2, c.fur);
    QFont font;
    font.setPixelSize(52);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(kHead.x() - 40, kHead.y() - 40, 80, 80), Qt::AlignCenter,
               QStringLiteral("?"));
}

// The layer order is load-bearing: the shoulders must come before the head, the ears before the
// head and the outfit last.
QImage draw(const Character& c, int index) {
    // RGB32 has no alpha channel, which JPEG cannot store anyway; the background fills every pixel
    // first.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    background(p, c, index);
    body(p, c);
    if (c.kind == Kind::Stranger) {
        stranger(p, c);
    } else {
        ears(p, c);
        head(p, c);
        face(p, c);
        outfit(p, c);
    }
    // The painter is ended before the image is returned, so all painting on it is finished.
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps any platform the caller already set; the offscreen platform lets
    // Qt render without a display and must be chosen before QGuiApplication exists.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_demo_pictures <output folder>\n");
        return 2;
    }
    // create_directories also makes missing parent folders.
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int index = 0;
    // kCharacters is indexed by roster position, so the i-th roster entry gets the i-th character
    // and background seed.
    for (const auto& person : roster::DemoRoster()) {
        const QImage image = draw(kCharacters[index], index);
        const auto file = platform::files::inFolder(folder, platform::gbk(person.照片));
        // Each picture is saved as a quality-90 JPEG; the first failed save stops the run with
        // exit code 1, leaving the pictures already written in place.
        if (!image.save(QString::fromStdString(file.string()), "JPEG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        ++index;
    }
    return 0;
}
