// Sound: the recording sound of the tests keeps what a listener would hear (a stop releases the
// music player, after which pause and resume do nothing; -1 loops), and the real SDL2_mixer sound
// never fails, with a dummy device or with none at all.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/scriptedruntime.h"
#include "platform/runtime/sdlsound.h"

namespace {

using test::RecordingSound;
using test::SoundCall;

struct SoundCase {
    const char* name;
    std::function<void(RecordingSound&)> calls;
    bool musicLoaded, musicPlaying;
    const char* wav;
    bool wavLooping;
};

TEST(RecordingSound, KeepsWhatAListenerWouldHear) {
    const std::vector<std::filesystem::path> music{"music/Backmusic.mp3"};
    const SoundCase cases[] = {
        {"music plays", [&](RecordingSound& s) { s.playMusic(music, -1); }, true, true, "", false},
        {"pause and resume",
         [&](RecordingSound& s) {
             s.playMusic(music, -1);
             s.pauseMusic();
         },
         true, false, "", false},
        {"resume after pause",
         [&](RecordingSound& s) {
             s.playMusic(music, -1);
             s.pauseMusic();
             s.resumeMusic();
         },
         true, true, "", false},
        {"a WAV leaves the music alone",
         [&](RecordingSound& s) {
             s.playMusic(music, -1);
             s.playWav("tune", true);
         },
         true, true, "tune", true},
        {"a WAV replaces the WAV playing",
         [&](RecordingSound& s) {
             s.playWav("tune", true);
             s.playWav("tick", false);
         },
         false, false, "tick", false},
        {"stop releases the music: resume does nothing",
         [&](RecordingSound& s) {
             s.playMusic(music, -1);
             s.playWav("tune", true);
             s.stopAll();
             s.resumeMusic();
         },
         false, false, "", false},
        {"stop of paused music: resume does nothing",
         [&](RecordingSound& s) {
             s.playMusic(music, -1);
             s.pauseMusic();
             s.stopAll();
             s.resumeMusic();
         },
         false, false, "", false},
        {"music played anew after a stop",
         [&](RecordingSound& s) {
             s.playMusic(music, -1);
             s.stopAll();
             s.pauseMusic();
             s.playMusic(music, -1);
         },
         true, true, "", false},
        {"new music starts unpaused",
         [&](RecordingSound& s) {
             s.playMusic(music, -1);
             s.pauseMusic();
             s.playMusic(music, 1);
         },
         true, true, "", false},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSound s;
        c.calls(s);
        EXPECT_EQ(s.musicLoaded(), c.musicLoaded);
        EXPECT_EQ(s.musicPlaying(), c.musicPlaying);
        EXPECT_EQ(s.wavPlaying(), c.wav);
        EXPECT_EQ(s.wavLooping(), c.wavLooping);
    }
}

TEST(RecordingSound, RecordsEveryCallInOrder) {
    RecordingSound s;
    s.playMusic({"a.mp3", "b.mp3"}, -1);
    s.playWav("tune", true);
    s.stopAll();
    s.pauseMusic();  // a no-op for the listener, still a call the program made
    ASSERT_EQ(s.calls().size(), 4u);
    EXPECT_EQ(s.calls()[0].kind, SoundCall::PlayMusic);
    EXPECT_EQ(s.calls()[0].count, -1);
    EXPECT_EQ(s.calls()[0].files.size(), 2u);
    EXPECT_EQ(s.calls()[1].kind, SoundCall::PlayWav);
    EXPECT_EQ(s.calls()[1].wav, "tune");
    EXPECT_TRUE(s.calls()[1].loop);
    EXPECT_EQ(s.calls()[2].kind, SoundCall::StopAll);
    EXPECT_EQ(s.calls()[3].kind, SoundCall::PauseMusic);
}

// A whole PCM WAV file of silence: 16-bit mono at 22050 Hz.
std::string silentWav(int milliseconds) {
    const std::uint32_t rate = 22050, samples = rate * milliseconds / 1000, data = samples * 2;
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    out.append(data, '\0');
    return out;
}

class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    ~EnvVar() {
        if (m_old.empty())
            unsetenv(m_name);
        else
            setenv(m_name, m_old.c_str(), 1);
    }

private:
    const char* m_name;
    std::string m_old;
};

// Whether a sound device is open for the mixer.
bool deviceOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

TEST(SdlSound, PlaysStopsAndReleasesOnADummyDevice) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    platform::SdlSound sound;
    const std::string tune = silentWav(200);
    {
        // Bytes from a temporary: the sound must not depend on them afterwards.
        std::string copy = tune;
        sound.playWav(copy, true);
    }
    ASSERT_TRUE(deviceOpen());
    EXPECT_EQ(Mix_Playing(0), 1);
    sound.playWav(silentWav(50), false);  // replaces the looping tune
    EXPECT_EQ(Mix_Playing(0), 1);
    sound.playMusic({"/nonexistent/Backmusic.mp3"}, -1);  // a missing file plays nothing
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    sound.stopAll();
    EXPECT_EQ(Mix_Playing(0), 0);
    sound.pauseMusic();  // after a release: no effect, no failure
    sound.resumeMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    sound.playWav("not a wav at all", false);
    EXPECT_EQ(Mix_Playing(0), 0);
    sound.playMusic({}, -1);
    sound.stopAll();
}

// The shipped background music, from the source tree (ctest passes it; else beside the build).
std::filesystem::path shippedMusic() {
    const char* source = std::getenv("VEXLO_SOURCE_DIR");
    std::filesystem::path root =
        source
            ? std::filesystem::path(source)
            : std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "../..";
    return root / "resources/music/Backmusic.mp3";
}

TEST(SdlSound, MusicPausesAndResumesUntilReleased) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    const std::filesystem::path mp3 = shippedMusic();
    ASSERT_TRUE(std::filesystem::exists(mp3)) << mp3;
    platform::SdlSound sound;
    sound.playMusic({mp3}, -1);
    ASSERT_TRUE(deviceOpen());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    sound.pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    sound.resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    sound.playWav(silentWav(100), true);  // a WAV leaves the music alone
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    sound.playMusic({mp3}, -1);  // the player is released and started afresh
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    sound.pauseMusic();
    sound.stopAll();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(0), 0);
    sound.resumeMusic();  // released: nothing to resume
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(SdlSound, WithoutADeviceStaysSilentAndNeverFails) {
    EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
    platform::SdlSound sound;
    sound.playWav(silentWav(50), true);
    sound.playMusic({"/nonexistent/Backmusic.mp3"}, -1);
    sound.pauseMusic();
    sound.resumeMusic();
    sound.stopAll();
    sound.pauseMusic();
    EXPECT_FALSE(deviceOpen());
}

}  // namespace
