// The built-in media as compiled into the program: PCM WAV files with the channels, rates and
// data sizes the draw plays, and the placeholder photo as a baseline JFIF JPEG of 140 x 180.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>

#include "draw/media.h"

namespace {

// Reads `bytes` bytes starting at `at` as a little-endian unsigned value, folding in from the last
// byte down, so the bytes 0x10 0x27 give 0x2710, which is 10000. It does no bounds check, so
// callers keep at + bytes within the string.
std::uint32_t le(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

// A field stays zero when the chunk that sets it is absent, so a missing fmt or data chunk fails
// the checks against nonzero expectations.
struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::size_t data = 0;
};

// Walks the RIFF chunks; a file that is no RIFF/WAVE gives an empty result.
Wav parse(const std::string& s) {
    Wav w;
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return w;
    // The RIFF size counts everything after its own eight bytes, so a file that is longer or
    // shorter by even one byte is rejected.
    if (le(s, 4, 4) + 8 != s.size()) return w;
    for (std::size_t at = 12; at + 8 <= s.size();) {
        const std::string id = s.substr(at, 4);
        const std::size_t size = le(s, at + 4, 4);
        if (id == "fmt ") {
            w.format = le(s, at + 8, 2);
            w.channels = le(s, at + 10, 2);
            w.rate = le(s, at + 12, 4);
            // The bits per sample sit 14 bytes into the fmt body, after format, channels, rate and
            // two further fields.
            w.bits = le(s, at + 22, 2);
        } else if (id == "data") {
            w.data = size;
        }
        // Each chunk is an 8-byte header plus its body, padded to an even length: a 7-byte body
        // moves on by 16. The loop ends when fewer than 8 bytes remain for a header.
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST(BuiltInMedia, SoundsAreTheGivenPcmWavFiles) {
    struct Case {
        const char* name;
        const std::string& bytes;
        int channels, rate;
        std::size_t data;
    };
    const Case cases[] = {
        {"DrawTuneA", draw::media::DrawTuneA(), 2, 11025, 1690000},
        {"DrawTuneB", draw::media::DrawTuneB(), 2, 11025, 775824},
        {"TickSound", draw::media::TickSound(), 1, 44100, 94464},
        {"RevealSound", draw::media::RevealSound(), 2, 44100, 368640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Wav w = parse(c.bytes);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.rate, c.rate);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.data, c.data);
    }
    // 368792 is 152 bytes more than the data chunk, which also pins the size of everything outside
    // the samples.
    EXPECT_EQ(draw::media::RevealSound().size(), 368792u);
    EXPECT_NE(draw::media::DrawTuneA(), draw::media::DrawTuneB());
}

TEST(BuiltInMedia, ThePlaceholderPhotoIsABaselineJfifJpeg) {
    const std::string& jpeg = draw::media::PlaceholderPhoto();
    ASSERT_EQ(jpeg.size(), 30565u);
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    // The length 5 keeps the trailing NUL, which a plain literal would drop.
    EXPECT_EQ(jpeg.substr(6, 5), std::string("JFIF\0", 5));
    // The frame header is SOF0 (baseline), not progressive.
    EXPECT_NE(jpeg.find("\xFF\xC0"), std::string::npos);
    EXPECT_EQ(jpeg.find("\xFF\xC2"), std::string::npos);
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(jpeg.data()),
                                          static_cast<int>(jpeg.size()), "JPEG");
    // Qt's decoder must accept the whole byte string, or the image is null.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(140, 180));
    EXPECT_FALSE(image.isGrayscale());
}

TEST(BuiltInMedia, TheTrayIconIsAnIcoFile) {
    const std::string& ico = draw::media::TrayIcon();
    ASSERT_GE(ico.size(), 22u);
    EXPECT_EQ(ico.substr(0, 4), std::string("\0\0\1\0", 4));
}

}  // namespace
