#pragma once
// Sound as the program uses it: a WAV from memory (looped or once) that replaces the WAV playing
// and leaves the music alone; stopping all sound, which also releases the music player; MP3 music
// played a number of times (-1 endless) after releasing any player; pause and resume of the music
// (no effect once it was released). Never fails: without a sound device the program runs silent.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Sound {
public:
    virtual ~Sound() = default;
    virtual void playWav(std::string_view wavFileBytes, bool loop) = 0;
    virtual void stopAll() = 0;
    virtual void playMusic(const std::vector<std::filesystem::path>& files, int count) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
};

}  // namespace platform
