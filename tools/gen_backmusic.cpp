// Synthesises the draw screen's background music: a cheerful festive tune of 32 bars at 128 beats
// a minute (exactly 60 s) in D major pentatonic: plucked lead doubled by a soft flute, offbeat
// chord plucks, a bouncing bass, drum, woodblock and small cymbals. Everything that rings past the
// last bar is folded back onto the first, so the file loops without a seam. Writes a 16-bit stereo
// 44.1 kHz WAV; the MP3 beside the program is encoded from it with lame:
//
//   gen_backmusic /tmp/Backmusic.wav
//   lame --silent -m j -b 96 /tmp/Backmusic.wav resources/music/Backmusic.mp3
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kBpm = 128;
constexpr double kEighth = 60.0 / kBpm / 2;  // seconds
constexpr int kBars = 32;
constexpr double kSeconds = kBars * 8 * kEighth;  // 60 s

struct Stereo {
    std::vector<double> l, r;
    explicit Stereo(std::size_t n) : l(n), r(n) {}
    std::size_t size() const { return l.size(); }
    // Adds a sample at time index i, wrapping past the end so that tails ring into the loop start.
    void add(std::size_t i, double v, double pan) {
        i %= size();
        l[i] += v * std::cos((pan + 1) * kPi / 4);
        r[i] += v * std::sin((pan + 1) * kPi / 4);
    }
};

double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::size_t at(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// A plucked string (zheng-like): harmonics that die away faster the higher they are, tuned
// exactly, with a tiny burst of noise for the finger. Used for the lead and the chord plucks.
void pluck(Stereo& out, double start, int midi, double seconds, double gain, double pan,
           std::mt19937& rng) {
    const double f = hz(midi);
    std::uniform_real_distribution<double> noise(-1, 1);
    const std::size_t n = at(seconds);
    const std::size_t s0 = at(start);
    constexpr int kHarmonics = 8;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double y = 0;
        for (int k = 1; k <= kHarmonics && k * f < 9000; ++k) {
            const double amp = 1.0 / std::pow(k, 1.3);
            const double decay = 3.0 + 2.2 * k;
            y += amp * std::exp(-t * decay) * std::sin(2 * kPi * k * f * t * (1 + 0.0004 * k));
        }
        const double attack = std::min(1.0, t / 0.003);
        const double release = std::min(1.0, (seconds - t) / 0.02);
        const double finger = t < 0.006 ? 0.25 * noise(rng) * (1 - t / 0.006) : 0.0;
        out.add(s0 + i, gain * (attack * release * y + finger), pan);
    }
}

// A soft flute (sine with a touch of the second and third harmonics and a gentle vibrato).
void flute(Stereo& out, double start, int midi, double seconds, double gain, double pan) {
    const double f = hz(midi);
    const std::size_t n = at(seconds);
    const std::size_t s0 = at(start);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.04);
        const double release = std::min(1.0, (seconds - t) / 0.06);
        const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
        phase += 2 * kPi * f * vib / kRate;
        const double y = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
        out.add(s0 + i, gain * y * attack * std::max(0.0, release), pan);
    }
}

// Round bass: sine plus a little second harmonic, quick decay.
void bass(Stereo& out, double start, int midi, double seconds, double gain) {
    const double f = hz(midi);
    const std::size_t n = at(seconds);
    const std::size_t s0 = at(start);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env =
            std::min(1.0, t / 0.005) * std::exp(-t * 5) * std::min(1.0, (seconds - t) / 0.02);
        const double p = 2 * kPi * f * t;
        out.add(s0 + i, gain * env * (std::sin(p) + 0.3 * std::sin(2 * p)), 0);
    }
}

// Big drum: a falling sine thump.
void drum(Stereo& out, double start, double gain) {
    const std::size_t n = at(0.35);
    const std::size_t s0 = at(start);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 55 + 75 * std::exp(-t * 25);
        phase += 2 * kPi * f / kRate;
        out.add(s0 + i, gain * std::exp(-t * 10) * std::min(1.0, t / 0.002) * std::sin(phase), 0);
    }
}

// Woodblock: two inharmonic partials, very short.
void woodblock(Stereo& out, double start, double gain, double pan) {
    const std::size_t n = at(0.08);
    const std::size_t s0 = at(start);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double y = std::sin(2 * kPi * 1050 * t) + 0.5 * std::sin(2 * kPi * 1720 * t);
        out.add(s0 + i, gain * std::exp(-t * 60) * y, pan);
    }
}

// Small cymbals: high-passed noise with a metallic ring.
void cymbal(Stereo& out, double start, double seconds, double gain, double pan, std::mt19937& rng) {
    std::uniform_real_distribution<double> noise(-1, 1);
    const std::size_t n = at(seconds);
    const std::size_t s0 = at(start);
    double last = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = noise(rng);
        const double hp = x - last;  // first difference: a simple high-pass
        last = x;
        const double ring = 0.3 * std::sin(2 * kPi * 3150 * t) + 0.2 * std::sin(2 * kPi * 4720 * t);
        out.add(s0 + i, gain * std::exp(-t * 6 / seconds) * (0.6 * hp + ring), pan);
    }
}

// Gong swell at the start of a section: low inharmonic partials with a slow decay.
void gong(Stereo& out, double start, double gain) {
    const double partials[][2] = {{98, 1.0}, {147.5, 0.6}, {211, 0.45}, {263, 0.3}, {331, 0.2}};
    const std::size_t n = at(3.5);
    const std::size_t s0 = at(start);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double y = 0;
        for (const auto& p : partials)
            y += p[1] * std::sin(2 * kPi * p[0] * (1 - 0.01 * std::exp(-t)) * t);
        out.add(s0 + i, gain * std::min(1.0, t / 0.01) * std::exp(-t * 1.2) * y, 0);
    }
}

// Note names (MIDI numbers).
enum : int {
    A4 = 69,
    B4 = 71,
    Cs5 = 73,
    D5 = 74,
    E5 = 76,
    Fs5 = 78,
    G5 = 79,
    A5 = 81,
    B5 = 83,
    D6 = 86,
    E6 = 88,
    R = 0  // rest
};

struct Note {
    int midi;
    int eighths;
};

// One bar of melody: notes and the chord under it (triad tones, lowest first, in MIDI numbers).
struct Bar {
    std::vector<Note> melody;
    std::vector<int> chord;  // empty: same as the bar before
    int bassRoot;
    std::vector<int> chord2 = {};  // chord of the second half, when it changes
    int bassRoot2 = 0;
};

const std::vector<int> D = {62, 66, 69}, Bm = {59, 62, 66}, G = {59, 62, 67}, A = {61, 64, 69},
                       Fsm = {61, 66, 69}, Em = {59, 64, 67}, A7 = {61, 64, 67};

std::vector<Bar> song() {
    const std::vector<Bar> a = {
        {{{Fs5, 2}, {A5, 1}, {Fs5, 1}, {E5, 1}, {D5, 1}, {E5, 2}}, D, 38},
        {{{Fs5, 1}, {A5, 1}, {B5, 2}, {A5, 1}, {Fs5, 1}, {D5, 2}}, Bm, 35},
        {{{B4, 2}, {D5, 1}, {E5, 1}, {D5, 1}, {B4, 1}, {A4, 2}}, G, 43},
        {{{A4, 1}, {B4, 1}, {D5, 1}, {E5, 1}, {E5, 4}}, A, 45},
        {{{Fs5, 2}, {A5, 1}, {Fs5, 1}, {E5, 1}, {D5, 1}, {E5, 2}}, D, 38},
        {{{D6, 2}, {B5, 1}, {A5, 1}, {Fs5, 2}, {A5, 2}}, Bm, 35},
        {{{B5, 1}, {A5, 1}, {Fs5, 1}, {E5, 1}, {E5, 1}, {Fs5, 1}, {E5, 2}}, G, 43, A, 45},
        {{{D5, 6}, {R, 2}}, D, 38},
    };
    const std::vector<Bar> b = {
        {{{D6, 1}, {B5, 1}, {D6, 1}, {B5, 1}, {A5, 2}, {B5, 2}}, G, 43},
        {{{A5, 1}, {E5, 1}, {A5, 1}, {B5, 1}, {A5, 4}}, A, 45},
        {{{Fs5, 1}, {A5, 1}, {Fs5, 1}, {E5, 1}, {Fs5, 2}, {A5, 2}}, Fsm, 42},
        {{{B5, 3}, {A5, 1}, {Fs5, 2}, {D5, 2}}, Bm, 35},
        {{{D6, 1}, {B5, 1}, {D6, 1}, {E6, 1}, {D6, 2}, {B5, 2}}, G, 43},
        {{{A5, 2}, {B5, 1}, {A5, 1}, {E5, 2}, {Fs5, 1}, {E5, 1}}, A, 45},
        {{{D5, 1}, {E5, 1}, {Fs5, 1}, {A5, 1}, {B5, 1}, {A5, 1}, {Fs5, 1}, {A5, 1}}, D, 38},
        {{{D6, 6}, {R, 2}}, D, 38},
    };
    const std::vector<Bar> c = {
        {{{B4, 1}, {D5, 1}, {Fs5, 1}, {B5, 1}, {A5, 2}, {Fs5, 2}}, Bm, 35},
        {{{B5, 1}, {A5, 1}, {G5, 1}, {D5, 1}, {E5, 4}}, G, 43},
        {{{Fs5, 1}, {A5, 1}, {D6, 2}, {A5, 1}, {Fs5, 1}, {A5, 2}}, D, 38},
        {{{E5, 1}, {Fs5, 1}, {E5, 1}, {Cs5, 1}, {A4, 4}}, A, 45},
        {{{B4, 1}, {D5, 1}, {Fs5, 1}, {B5, 1}, {D6, 2}, {B5, 2}}, Bm, 35},
        {{{D6, 1}, {B5, 1}, {A5, 1}, {G5, 1}, {Fs5, 2}, {E5, 2}}, G, 43},
        {{{E5, 2}, {Fs5, 1}, {E5, 1}, {D5, 2}, {E5, 2}}, Em, 40},
        // Runs up into the first bar again, so the loop's seam sounds like the tune going on.
        {{{A4, 1}, {Cs5, 1}, {E5, 1}, {A5, 1}, {G5, 1}, {Fs5, 1}, {E5, 1}, {Cs5, 1}}, A7, 45},
    };
    std::vector<Bar> all;
    for (const auto* part : {&a, &b, &a, &c}) all.insert(all.end(), part->begin(), part->end());
    // The second A ends on the high octave for variety.
    all[23].melody = {{D6, 4}, {A5, 2}, {Fs5, 2}};
    return all;
}

void render(Stereo& out) {
    std::mt19937 rng(20240214);
    const std::vector<Bar> bars = song();
    for (int b = 0; b < kBars; ++b) {
        const Bar& bar = bars[b];
        const double t0 = b * 8 * kEighth;
        const bool bSection = b >= 8 && b < 16;

        // Melody: the pluck carries it, the flute sustains it an octave lower and quieter.
        double t = t0;
        for (const Note& n : bar.melody) {
            const double len = n.eighths * kEighth;
            if (n.midi != R) {
                pluck(out, t, n.midi, len + 0.25, 0.30, 0.0, rng);
                flute(out, t, n.midi - 12, len * 0.95, bSection ? 0.12 : 0.09, 0.15);
            }
            t += len;
        }

        // Offbeat chord plucks, each tone a little apart like a strum.
        for (int e = 1; e < 8; e += 2) {
            const bool second = e >= 4 && !bar.chord2.empty();
            const std::vector<int>& chord = second ? bar.chord2 : bar.chord;
            for (std::size_t k = 0; k < chord.size(); ++k)
                pluck(out, t0 + e * kEighth + k * 0.008, chord[k], kEighth * 1.2, 0.07, -0.45, rng);
        }

        // Bass: root on beats 1 and 3, fifth on 2 and 4.
        for (int beat = 0; beat < 4; ++beat) {
            const bool second = beat >= 2 && bar.bassRoot2 != 0;
            const int root = second ? bar.bassRoot2 : bar.bassRoot;
            bass(out, t0 + beat * 2 * kEighth, beat % 2 == 0 ? root : root + 7, 2 * kEighth, 0.30);
        }

        // Percussion.
        drum(out, t0, 0.55);
        drum(out, t0 + 4 * kEighth, 0.45);
        if (bSection) drum(out, t0 + 7 * kEighth, 0.30);
        for (int e = 1; e < 8; e += 2) woodblock(out, t0 + e * kEighth, 0.10, 0.5);
        cymbal(out, t0 + 2 * kEighth, 0.18, 0.07, -0.3, rng);
        cymbal(out, t0 + 6 * kEighth, 0.18, 0.07, -0.3, rng);
        if (b % 8 == 7) cymbal(out, t0 + 7 * kEighth, 0.6, 0.10, 0.3, rng);  // phrase end
        if (b % 8 == 0) gong(out, t0, b == 0 ? 0.10 : 0.07);
    }
}

void put(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool writeWav(const std::string& path, const Stereo& s) {
    double peak = 1e-9;
    for (std::size_t i = 0; i < s.size(); ++i)
        peak = std::max({peak, std::abs(s.l[i]), std::abs(s.r[i])});
    const double scale = 0.89 / peak;  // about -1 dBFS
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const std::uint32_t data = static_cast<std::uint32_t>(s.size() * 4);
    f.write("RIFF", 4);
    put(f, 36 + data, 4);
    f.write("WAVEfmt ", 8);
    put(f, 16, 4);
    put(f, 1, 2);  // PCM
    put(f, 2, 2);
    put(f, kRate, 4);
    put(f, kRate * 4, 4);
    put(f, 4, 2);
    put(f, 16, 2);
    f.write("data", 4);
    put(f, data, 4);
    for (std::size_t i = 0; i < s.size(); ++i) {
        for (double v : {s.l[i], s.r[i]}) {
            const auto q =
                static_cast<std::int16_t>(std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767));
            put(f, static_cast<std::uint16_t>(q), 2);
        }
    }
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "Backmusic.wav";
    Stereo out(at(kSeconds));
    render(out);
    if (!writeWav(path, out)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s: %.1f s\n", path.c_str(), kSeconds);
    return 0;
}
