#pragma once
// Sound of the real program on SDL2_mixer: one WAV channel (a new WAV replaces the one playing)
// and one music player. The device is opened on first use; without one the program stays silent
// and no call ever fails.
#include "platform/runtime/sound.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlSound final : public Sound {
public:
    SdlSound() = default;
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void playWav(std::string_view wavFileBytes, bool loop) override;
    void stopAll() override;
    void playMusic(const std::vector<std::filesystem::path>& files, int count) override;
    void pauseMusic() override;
    void resumeMusic() override;

private:
    bool ready();
    void releaseWav();
    void releaseMusic();

    bool m_tried = false;
    bool m_open = false;
    Mix_Chunk* m_wav = nullptr;
    Mix_Music* m_music = nullptr;
};

}  // namespace platform
