// Draws the draw screen's own pictures into resources/media: the two 45 x 45 sound pictures
// (mute.png shows the speaker sounding and offers muting; soundon.png shows it silenced and offers
// the sound back), the red-and-gold disc behind the transition label (disc.png), and the tray icon
// (TrayIcon.ico: one 32 x 32 RGBA image stored as PNG, padded with a text chunk to 2,209 bytes).
// The files are committed, so the build never runs this program.
//
// Usage: gen_screen_skin [output folder]   (default: $VEXLO_SOURCE_DIR/resources/media or
// ./resources/media)
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/generatoroutput.h"

namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

const QColor kRedDeep{0x6e, 0x06, 0x0b};
const QColor kRed{0xa3, 0x10, 0x18};
const QColor kRedBright{0xd0, 0x22, 0x2a};
const QColor kGold{0xf2, 0xc1, 0x4e};
const QColor kGoldLight{0xff, 0xe7, 0x9a};
const QColor kGoldDark{0xb8, 0x86, 0x1b};

QImage canvas(int side) {
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A red disc with a gold rim: the ground of the sound pictures and the tray icon.
void redDisc(QPainter& p, QRectF r, qreal rim) {
    p.setPen(Qt::NoPen);
    QRadialGradient face(r.center() - QPointF(r.width() * 0.15, r.height() * 0.2), r.width() * 0.7);
    face.setColorAt(0, kRedBright);
    face.setColorAt(0.6, kRed);
    face.setColorAt(1, kRedDeep);
    p.setBrush(kGold);
    p.drawEllipse(r);
    p.setBrush(face);
    p.drawEllipse(r.adjusted(rim, rim, -rim, -rim));
}

// The speaker: a box and a cone, in gold.
void speaker(QPainter& p, qreal s) {
    QPainterPath path;
    path.moveTo(0.20 * s, 0.40 * s);
    path.lineTo(0.32 * s, 0.40 * s);
    path.lineTo(0.50 * s, 0.25 * s);
    path.lineTo(0.50 * s, 0.75 * s);
    path.lineTo(0.32 * s, 0.60 * s);
    path.lineTo(0.20 * s, 0.60 * s);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldLight);
    p.drawPath(path);
}

QImage soundPicture(bool sounding) {
    constexpr int s = 45;
    QImage img = canvas(s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    redDisc(p, QRectF(1, 1, s - 2, s - 2), 2.2);
    speaker(p, s);
    QPen pen(kGoldLight, 2.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (sounding) {
        // Two waves leaving the cone.
        for (qreal r : {0.12, 0.22}) {
            const QRectF arc(0.50 * s - r * s, 0.5 * s - r * s, 2 * r * s, 2 * r * s);
            p.drawArc(arc, -45 * 16, 90 * 16);
        }
    } else {
        // A cross beside the cone.
        p.drawLine(QPointF(0.60 * s, 0.38 * s), QPointF(0.82 * s, 0.62 * s));
        p.drawLine(QPointF(0.82 * s, 0.38 * s), QPointF(0.60 * s, 0.62 * s));
    }
    return img;
}

// The transition label's disc: deep red with a double gold ring, drawn large so that it stays
// smooth when the screen is maximised (the label stretches it).
QImage transitionDisc() {
    constexpr int s = 360;
    QImage img = canvas(s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(4, 4, s - 8, s - 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0, 0, 90));
    p.drawEllipse(r.translated(0, 6));
    QRadialGradient face(r.center() - QPointF(s * 0.12, s * 0.16), s * 0.62);
    face.setColorAt(0, kRedBright);
    face.setColorAt(0.65, kRed);
    face.setColorAt(1, kRedDeep);
    p.setBrush(kGold);
    p.drawEllipse(r);
    p.setBrush(face);
    p.drawEllipse(r.adjusted(12, 12, -12, -12));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 200), 4));
    p.drawEllipse(r.adjusted(30, 30, -30, -30));
    // Small gold dots around the inner ring, like lamp bulbs.
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldLight);
    const QPointF c = r.center();
    const qreal ring = (r.width() - 24) / 2 - 3;
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * kPi * i / 24;
        p.drawEllipse(QPointF(c.x() + ring * std::cos(a), c.y() + ring * std::sin(a)), 3.2, 3.2);
    }
    return img;
}

// The tray icon: a gold five-pointed star on a red disc with a gold rim.
QImage trayPicture() {
    constexpr int s = 32;
    QImage img = canvas(s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    redDisc(p, QRectF(0.5, 0.5, s - 1, s - 1), 2);
    QPainterPath star;
    const QPointF c(s / 2.0, s / 2.0 + 1);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? 11.5 : 4.8;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldLight);
    p.drawPath(star);
    return img;
}

QByteArray png(const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG", 0);  // 0: smallest file
    return bytes;
}

std::uint32_t crc32(const QByteArray& data) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (char ch : data) c = table[(c ^ static_cast<std::uint8_t>(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void putBE32(QByteArray& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putLE(QByteArray& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Inserts a tEXt chunk before IEND so that the PNG has exactly `size` bytes; empty when the
// picture is too large for that.
QByteArray padPng(const QByteArray& pngBytes, int size) {
    const QByteArray keyword("Comment", 8);  // with its terminating zero
    const int room = size - static_cast<int>(pngBytes.size()) - 12 - keyword.size();
    if (room < 0) return {};
    QByteArray text = keyword;
    const QByteArray note("Vexlo tray icon. ");
    while (text.size() < keyword.size() + room) text.append(note);
    text.truncate(keyword.size() + room);

    QByteArray chunk;
    putBE32(chunk, static_cast<std::uint32_t>(text.size()));
    const QByteArray typed = QByteArray("tEXt") + text;
    chunk.append(typed);
    putBE32(chunk, crc32(typed));

    const qsizetype iend = pngBytes.size() - 12;  // IEND is the last chunk, 12 bytes
    QByteArray out = pngBytes.left(iend);
    out.append(chunk);
    out.append(pngBytes.mid(iend));
    return out;
}

QByteArray icoOf(const QByteArray& pngBytes) {
    QByteArray ico;
    putLE(ico, 0, 2);  // reserved
    putLE(ico, 1, 2);  // icon
    putLE(ico, 1, 2);  // one image
    ico.append(char(32));
    ico.append(char(32));
    ico.append(char(0));  // no palette
    ico.append(char(0));
    putLE(ico, 1, 2);   // planes
    putLE(ico, 32, 2);  // bits per pixel
    putLE(ico, static_cast<std::uint32_t>(pngBytes.size()), 4);
    putLE(ico, 6 + 16, 4);
    return ico + pngBytes;
}


}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const fs::path folder = generator::outputFolder(argc, argv);
    const auto save = [](const fs::path& file, const QByteArray& bytes) {
        return generator::save(file, std::string_view(bytes.constData(), bytes.size()));
    };

    constexpr int kIcoSize = 2209;
    const QByteArray trayPng = padPng(png(trayPicture()), kIcoSize - 22);
    if (trayPng.isEmpty()) {
        std::fprintf(stderr, "the tray picture does not fit in %d bytes\n", kIcoSize);
        return 1;
    }
    const QByteArray ico = icoOf(trayPng);
    if (QImage::fromData(ico, "ICO").size() != QSize(32, 32)) {
        std::fprintf(stderr, "the tray icon does not read back\n");
        return 1;
    }

    bool ok = save(folder / "mute.png", png(soundPicture(true)));
    ok = ok && save(folder / "soundon.png", png(soundPicture(false)));
    ok = ok && save(folder / "disc.png", png(transitionDisc()));
    ok = ok && save(folder / "TrayIcon.ico", ico);
    std::printf("%s: tray icon %lld bytes\n", ok ? "written" : "failed",
                static_cast<long long>(ico.size()));
    return ok ? 0 : 1;
}
