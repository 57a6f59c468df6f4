/*
 * Paints the two small icons, a person and a padlock, as PNG bytes. drawIcon supplies a
 * transparent antialiased 64×64 canvas with no pen and the kit's red brush. Each function keeps
 * its result in a function-local static, so each picture is painted once, at its first call.
 */
#include "accounts/icons.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "platform/kit/skin.h"

namespace accounts {

namespace {

// Drawn at 64 px and shown at 32, so the edges stay smooth.
std::string drawIcon(const std::function<void(QPainter&)>& paint) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(platform::skin::kRed);  // the kit's own red, as on the buttons
        paint(p);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(png.constData(), static_cast<std::size_t>(png.size()));
}

}  // namespace

std::string userIconPng() {
    static const std::string png = drawIcon([](QPainter& p) {
        // Head: a circle of radius 12 centred at (32,18); the body's curves rise from the bottom
        // corners to meet at (32,34) below it.
        p.drawEllipse(QRectF(20, 6, 24, 24));
        QPainterPath body;
        body.moveTo(8, 60);
        body.cubicTo(8, 40, 20, 34, 32, 34);
        body.cubicTo(44, 34, 56, 40, 56, 60);
        body.closeSubpath();
        p.drawPath(body);
    });
    return png;
}

std::string lockIconPng() {
    static const std::string png = drawIcon([](QPainter& p) {
        // The shackle is stroked as a 7 px pen in the brush colour drawIcon set.
        QPen shackle(p.brush().color(), 7);
        p.setPen(shackle);
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: 0 to 180×16 is the upper half of an ellipse
        // centred at (32,22), so its ends at x 18 and 46 join the two legs.
        p.drawArc(QRectF(18, 6, 28, 32), 0, 180 * 16);
        p.drawLine(QPointF(18, 22), QPointF(18, 30));
        p.drawLine(QPointF(46, 22), QPointF(46, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(shackle.color());
        p.drawRoundedRect(QRectF(10, 28, 44, 32), 6, 6);
        // The white keyhole, circle and slot, is centred on x 32 and painted over the body.
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(28, 38, 8, 8));
        p.drawRect(QRectF(30.5, 44, 3, 8));
    });
    return png;
}

}  // namespace accounts
