// Writes the draw's built-in media into resources/media: the two rolling drum tunes, the tick,
// the reveal chime (PCM WAV in the formats and lengths the draw expects), the placeholder photo
// (baseline JFIF JPEG, 140 x 180, padded to its fixed size). The tray icon is gen_screen_skin's.
// The files are committed, so the build never runs this program.
//
// Usage: gen_media [output folder]   (default: $VEXLO_SOURCE_DIR/resources/media or
// ./resources/media)
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/generatoroutput.h"

namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Sound: a stereo float buffer whose events wrap around its end, so a tune loops without a seam.

struct Buffer {
    int rate;
    std::vector<double> left, right;
    Buffer(int sampleRate, std::size_t frames) : rate(sampleRate), left(frames), right(frames) {}
    std::size_t frames() const { return left.size(); }
    void add(std::size_t frame, double value, double pan) {  // pan -1 left .. +1 right
        const std::size_t i = frame % frames();
        left[i] += value * std::sqrt((1 - pan) / 2);
        right[i] += value * std::sqrt((1 + pan) / 2);
    }
};

// Deterministic noise, so the files come out the same at every run.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A bass drum: a sine falling in pitch with a short click.
void kick(Buffer& b, std::size_t at, double gain) {
    const int len = static_cast<int>(0.35 * b.rate);
    double phase = 0;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double hz = 45 + 110 * std::exp(-t / 0.04);
        phase += 2 * kPi * hz / b.rate;
        b.add(at + i, gain * std::sin(phase) * std::exp(-t / 0.11), 0);
    }
}

// A snare stroke: a short tone under a burst of brightened noise.
void snare(Buffer& b, std::size_t at, double gain, double pan, Noise& noise) {
    const int len = static_cast<int>(0.18 * b.rate);
    double last = 0;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double n = noise.next();
        const double bright = n - 0.6 * last;  // a simple high-pass keeps it crisp
        last = n;
        const double body = std::sin(2 * kPi * 185 * t) * std::exp(-t / 0.03);
        b.add(at + i, gain * (0.55 * bright * std::exp(-t / 0.045) + 0.45 * body), pan);
    }
}

// A tom or timpani stroke: a low sine sliding slightly down.
void tom(Buffer& b, std::size_t at, double hz, double gain, double pan, double decay = 0.16) {
    const int len = static_cast<int>(5 * decay * b.rate);
    double phase = 0;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        phase += 2 * kPi * hz * (1 + 0.25 * std::exp(-t / 0.03)) / b.rate;
        b.add(at + i, gain * std::sin(phase) * std::exp(-t / decay), pan);
    }
}

// A closed hi-hat: very short noise.
void hat(Buffer& b, std::size_t at, double gain, double pan, Noise& noise) {
    const int len = static_cast<int>(0.05 * b.rate);
    double last = 0;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double n = noise.next();
        b.add(at + i, gain * (n - last) * 0.5 * std::exp(-t / 0.012), pan);
        last = n;
    }
}

// A bell or glockenspiel note: a few slightly inharmonic partials that ring out.
void bell(Buffer& b, std::size_t at, double hz, double gain, double pan, double decay = 0.5) {
    static const double partials[][3] = {
        {1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {2.76, 0.25, 0.4}, {5.4, 0.12, 0.2}};
    const int len = static_cast<int>(5 * decay * b.rate);
    const double nyquist = b.rate / 2.0;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        double v = 0;
        for (const auto& p : partials) {
            if (hz * p[0] >= nyquist * 0.9) continue;
            v += p[1] * std::sin(2 * kPi * hz * p[0] * t) * std::exp(-t / (decay * p[2]));
        }
        const double attack = std::min(1.0, t / 0.002);
        b.add(at + i, gain * attack * v, pan);
    }
}

// A marimba-like note: warm, short, with its octave.
void marimba(Buffer& b, std::size_t at, double hz, double gain, double pan) {
    const int len = static_cast<int>(0.6 * b.rate);
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double v = std::sin(2 * kPi * hz * t) * std::exp(-t / 0.15) +
                         0.3 * std::sin(2 * kPi * hz * 4 * t) * std::exp(-t / 0.03);
        b.add(at + i, gain * std::min(1.0, t / 0.003) * v, pan);
    }
}

// A plucked bass note (triangle wave).
void bass(Buffer& b, std::size_t at, double hz, double gain, double length) {
    const int len = static_cast<int>(length * b.rate);
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double x = std::fmod(hz * t, 1.0);
        const double tri = 4 * std::abs(x - 0.5) - 1;
        const double env = std::min(1.0, t / 0.005) * std::exp(-t / (length * 0.6)) *
                           std::min(1.0, (length - t) / 0.02);
        b.add(at + i, gain * tri * env, 0);
    }
}

// Scales to the peak and converts to interleaved 16-bit samples.
std::vector<std::int16_t> toPcm(const Buffer& b, int channels, double peak = 0.8) {
    double max = 1e-9;
    for (std::size_t i = 0; i < b.frames(); ++i)
        max = std::max({max, std::abs(b.left[i]), std::abs(b.right[i])});
    const double scale = peak * 32767 / max;
    std::vector<std::int16_t> out;
    out.reserve(b.frames() * channels);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        if (channels == 1) {
            out.push_back(
                static_cast<std::int16_t>(std::lround((b.left[i] + b.right[i]) / 2 * scale)));
        } else {
            out.push_back(static_cast<std::int16_t>(std::lround(b.left[i] * scale)));
            out.push_back(static_cast<std::int16_t>(std::lround(b.right[i] * scale)));
        }
    }
    return out;
}

void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A RIFF/WAVE file: fmt (PCM 16-bit), an optional LIST chunk, then data.
std::string wavFile(int channels, int rate, const std::vector<std::int16_t>& samples,
                    const std::string& listChunk = {}) {
    std::string fmt, data;
    put16(fmt, 1);
    put16(fmt, channels);
    put32(fmt, rate);
    put32(fmt, rate * channels * 2);
    put16(fmt, channels * 2);
    put16(fmt, 16);
    for (std::int16_t v : samples) put16(data, static_cast<std::uint16_t>(v));
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, fmt.size());
    body += fmt;
    body += listChunk;
    body += "data";
    put32(body, data.size());
    body += data;
    std::string file = "RIFF";
    put32(file, body.size());
    return file + body;
}

// A LIST/INFO chunk of exactly `total` bytes naming the sound and its maker.
std::string infoChunk(const std::string& title, std::size_t total) {
    auto sub = [](const char* id, std::string text, std::size_t size) {
        text.resize(size, '\0');  // zero-terminated and padded
        std::string s = id;
        put32(s, size);
        return s + text;
    };
    const std::size_t payload = total - 12;  // "LIST", size, "INFO"
    const std::size_t first = (payload / 2 - 8) & ~std::size_t{1};
    const std::size_t second = payload - 16 - first;
    std::string s = "LIST";
    put32(s, total - 8);
    s += "INFO";
    s += sub("INAM", title, first);
    s += sub("ISFT", "Vexlo gen_media", second);
    return s;
}

// Draw tune A: a bright 4/4 drum roll with bells; 100 beats that loop seamlessly.
std::string drawTuneA() {
    const int rate = 11025, beat = 4225, beats = 100;
    Buffer b(rate, static_cast<std::size_t>(beat) * beats);  // 1,690,000 bytes of data
    Noise noise;
    const int chords[4][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}};  // C F G C
    // One eighth-note arpeggio a bar, following the chords.
    const int melody[32] = {72, 76, 79, 76, 72, 76, 79, 84, 77, 81, 84, 81, 77, 81, 84, 89,
                            79, 83, 86, 83, 79, 83, 86, 91, 84, 79, 76, 79, 72, 76, 79, 72};
    for (int k = 0; k < beats; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * beat;
        const int bar = k / 4, inBar = k % 4;
        const auto& chord = chords[bar % 4];
        if (inBar == 0 || inBar == 2) kick(b, at, 1.0);
        // The roll: four strokes a beat, accents on 2 and 4, swelling through the bar.
        for (int s = 0; s < 4; ++s) {
            const double accent =
                (s == 0 && (inBar == 1 || inBar == 3)) ? 0.8 : 0.28 + 0.05 * inBar;
            snare(b, at + s * beat / 4, accent, -0.25, noise);
        }
        for (int s = 0; s < 2; ++s) hat(b, at + s * beat / 2, 0.25, 0.5, noise);
        bass(b, at, noteHz(chord[0] - 24), 0.45, beat / static_cast<double>(rate) * 0.9);
        // Bells: the melody in eighths, answered from the other side.
        for (int s = 0; s < 2; ++s) {
            bell(b, at + s * beat / 2, noteHz(melody[(k * 2 + s) % 32]), 0.22, s ? 0.6 : -0.6,
                 0.35);
        }
        // A tom fill closes every fourth bar.
        if (bar % 4 == 3 && inBar == 3)
            for (int s = 0; s < 4; ++s) tom(b, at + s * beat / 4, 196 - s * 30, 0.7, 0.3 - s * 0.2);
    }
    return wavFile(2, rate, toPcm(b, 2));
}

// Draw tune B: a timpani roll in 3/4 with a marimba tune; 42 beats that loop seamlessly.
std::string drawTuneB() {
    const int rate = 11025, beat = 4618, beats = 42;
    Buffer b(rate, static_cast<std::size_t>(beat) * beats);  // 775,824 bytes of data
    Noise noise;
    const int roots[4] = {55, 60, 62, 55};  // G C D G
    const int tune[12] = {79, 83, 86, 84, 81, 78, 79, 74, 71, 74, 79, 83};
    for (int k = 0; k < beats; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * beat;
        const int bar = k / 3, inBar = k % 3;
        const int root = roots[bar % 4];
        // Timpani: six strokes a beat, growing through the bar, the root on the downbeat.
        for (int s = 0; s < 6; ++s)
            tom(b, at + s * beat / 6, noteHz(root - 12), 0.18 + 0.08 * inBar + (s == 0 ? 0.25 : 0),
                s % 2 ? 0.35 : -0.35, 0.12);
        if (inBar == 0) kick(b, at, 0.9);
        snare(b, at + beat / 2, inBar == 2 ? 0.55 : 0.3, 0.2, noise);
        hat(b, at, 0.2, 0.6, noise);
        bass(b, at, noteHz(root - 24), 0.4, beat / static_cast<double>(rate) * 0.8);
        marimba(b, at, noteHz(tune[(k * 2) % 12]), 0.35, -0.3);
        marimba(b, at + beat / 2, noteHz(tune[(k * 2 + 1) % 12]), 0.28, 0.3);
        if (inBar == 0) bell(b, at, noteHz(root + 24), 0.12, 0, 0.6);
    }
    return wavFile(2, rate, toPcm(b, 2));
}

// The tick of the countdown: one woodblock knock, then quiet.
std::string tickSound() {
    const int rate = 44100;
    Buffer b(rate, 47232);  // 94,464 bytes of data
    Noise noise;
    const std::size_t at = rate / 100;
    const int len = static_cast<int>(0.2 * rate);
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double v = std::sin(2 * kPi * 1250 * t) * std::exp(-t / 0.022) +
                         0.6 * std::sin(2 * kPi * 2480 * t) * std::exp(-t / 0.012) +
                         0.3 * std::sin(2 * kPi * 3950 * t) * std::exp(-t / 0.006) +
                         0.4 * noise.next() * std::exp(-t / 0.0015);
        b.add(at + i, v, 0);
    }
    return wavFile(1, rate, toPcm(b, 1, 0.7));
}

// The reveal: a rising bell arpeggio with a sparkle on top, ringing out within two seconds.
std::string revealSound() {
    const int rate = 44100;
    const std::size_t frames = 92160;            // 368,640 bytes of data
    Buffer b(rate, frames + rate);               // room for tails, cut with a fade below
    const int notes[5] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
    for (int i = 0; i < 5; ++i)
        bell(b, static_cast<std::size_t>(i * 0.085 * rate), noteHz(notes[i]), i == 3 ? 0.5 : 0.4,
             -0.8 + 0.4 * i, i == 3 ? 0.55 : 0.4);
    bell(b, static_cast<std::size_t>(0.45 * rate), noteHz(96), 0.35, 0, 0.5);
    bell(b, static_cast<std::size_t>(0.45 * rate), noteHz(79), 0.3, 0, 0.6);
    Noise noise;
    for (int i = 0; i < 24; ++i) {  // sparkle: tiny high bells scattered over the first second
        const double when = 0.3 + 0.7 * (noise.next() + 1) / 2;
        const double hz = 3000 + 4000 * (noise.next() + 1) / 2;
        bell(b, static_cast<std::size_t>(when * rate), hz, 0.05, noise.next(), 0.06);
    }
    Buffer cut(rate, frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double fade = std::clamp((2.08 - t) / 0.5, 0.0, 1.0);
        cut.left[i] = b.left[i] * fade;
        cut.right[i] = b.right[i] * fade;
    }
    // 368,792 bytes as stored: a 108-byte LIST chunk beside the 44-byte header.
    return wavFile(2, rate, toPcm(cut, 2), infoChunk("Vexlo reveal chime", 108));
}

// ---------------------------------------------------------------------------------------------
// Pictures.

// A friendly head-and-shoulders silhouette on a warm festive background with confetti.
QImage placeholderImage() {
    QImage img(140, 180, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 180);
    bg.setColorAt(0, QColor(0xd8, 0x2a, 0x2a));
    bg.setColorAt(1, QColor(0x8e, 0x10, 0x18));
    p.fillRect(img.rect(), bg);
    QRadialGradient glow(70, 70, 80);
    glow.setColorAt(0, QColor(255, 214, 120, 150));
    glow.setColorAt(1, QColor(255, 214, 120, 0));
    p.fillRect(img.rect(), glow);
    Noise noise;
    const QColor confetti[4] = {QColor(0xff, 0xd5, 0x4f), QColor(0xff, 0xf3, 0xc4),
                                QColor(0xff, 0x9e, 0x40), QColor(0xff, 0xe0, 0x82)};
    for (int i = 0; i < 40; ++i) {
        const double x = (noise.next() + 1) * 70, y = (noise.next() + 1) * 90;
        p.save();
        p.translate(x, y);
        p.rotate(noise.next() * 90);
        p.fillRect(QRectF(-2, -1, 4, 2.5), confetti[i % 4]);
        p.restore();
    }
    const QColor figure(0xfb, 0xf0, 0xdc);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    QPainterPath shoulders;
    shoulders.moveTo(14, 182);
    shoulders.cubicTo(14, 130, 40, 118, 70, 118);
    shoulders.cubicTo(100, 118, 126, 130, 126, 182);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.drawEllipse(QPointF(70, 78), 30, 33);
    // A smile and two eyes, in the background's red, keep the figure friendly.
    p.setBrush(QColor(0xb0, 0x1c, 0x22));
    p.drawEllipse(QPointF(59, 72), 3.2, 4);
    p.drawEllipse(QPointF(81, 72), 3.2, 4);
    QPen smile(QColor(0xb0, 0x1c, 0x22), 3, Qt::SolidLine, Qt::RoundCap);
    p.setPen(smile);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(56, 74, 28, 20), -20 * 16, -140 * 16);
    p.end();
    return img;
}

// Baseline JFIF JPEG padded with a comment segment after APP0 to exactly `size` bytes.
std::string placeholderPhoto(std::size_t size) {
    for (int quality = 95; quality >= 40; quality -= 5) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(quality);
        writer.setProgressiveScanWrite(false);
        writer.setOptimizedWrite(false);
        if (!writer.write(placeholderImage())) return {};
        std::string jpeg(bytes.constData(), bytes.size());
        // SOI, then APP0 "JFIF": its length field tells where the next segment starts.
        if (jpeg.size() < 20 || jpeg.compare(6, 4, "JFIF") != 0) return {};
        const std::size_t app0End =
            4 + (static_cast<unsigned char>(jpeg[4]) << 8 | static_cast<unsigned char>(jpeg[5]));
        if (jpeg.size() + 4 > size) continue;
        const std::size_t length = size - jpeg.size() - 2;  // COM length counts itself
        if (length > 65535) return {};
        std::string com = "\xFF\xFE";
        com += static_cast<char>(length >> 8);
        com += static_cast<char>(length & 0xFF);
        std::string text = "Vexlo placeholder photo";
        text.resize(length - 2, ' ');
        com += text;
        jpeg.insert(app0End, com);
        return jpeg;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const fs::path folder = generator::outputFolder(argc, argv);
    using generator::save;
    const bool ok = save(folder / "DrawTuneA.wav", drawTuneA()) &&
                    save(folder / "DrawTuneB.wav", drawTuneB()) &&
                    save(folder / "TickSound.wav", tickSound()) &&
                    save(folder / "RevealSound.wav", revealSound()) &&
                    save(folder / "PlaceholderPhoto.jpg", placeholderPhoto(30565));
    return ok ? 0 : 1;
}
