#include "tests/support/scriptedruntime.h"

// The doubles stand in for the platform's interfaces and speak their types.
using namespace platform;

namespace test {

void RecordingSound::playWav(std::string_view bytes, bool loop) {
    m_calls.push_back({SoundCall::PlayWav, std::string(bytes), loop, {}, 0});
    m_wav = std::string(bytes);
    m_wavLoop = loop;
}

void RecordingSound::stopAll() {
    m_calls.push_back({SoundCall::StopAll, {}, false, {}, 0});
    m_wav.clear();
    m_wavLoop = false;
    // The music player is released: pause and resume do nothing until music is played anew.
    m_musicLoaded = false;
    m_musicPaused = false;
}

void RecordingSound::playMusic(const std::vector<std::filesystem::path>& files, int count) {
    m_calls.push_back({SoundCall::PlayMusic, {}, false, files, count});
    m_musicLoaded = !files.empty();
    m_musicPaused = false;
}

void RecordingSound::pauseMusic() {
    m_calls.push_back({SoundCall::PauseMusic, {}, false, {}, 0});
    if (m_musicLoaded) m_musicPaused = true;
}

void RecordingSound::resumeMusic() {
    m_calls.push_back({SoundCall::ResumeMusic, {}, false, {}, 0});
    if (m_musicLoaded) m_musicPaused = false;
}

}  // namespace test
