/*
 * Plays the program's sound through SDL2_mixer, opening the audio device only on the first play
 * and trying only once, so a missing device turns every call into a silent no-op. WAVs go to one
 * reserved channel and music to the mixer's music stream, and each is released before its
 * replacement is loaded.
 */
#include "platform/runtime/sdlsound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {

namespace {
constexpr int kWavChannel = 0;
}

SdlSound::~SdlSound() {
    if (!m_open) return;
    releaseWav();
    releaseMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::ready() {
    if (m_tried) return m_open;
    // m_tried is set before the attempt, so after a failure every later call returns false at once
    // instead of retrying.
    m_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Only channel 0 exists, so the WAV channel is the sole chunk channel.
    Mix_AllocateChannels(1);
    m_open = true;
    return true;
}

void SdlSound::releaseWav() {
    Mix_HaltChannel(kWavChannel);
    if (m_wav) Mix_FreeChunk(m_wav);
    m_wav = nullptr;
}

void SdlSound::releaseMusic() {
    if (!m_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
}

void SdlSound::playWav(std::string_view bytes, bool loop) {
    if (!ready()) return;
    releaseWav();
    if (bytes.empty()) return;
    // The chunk decodes the whole file, so the bytes need not outlive this call.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return;
    m_wav = Mix_LoadWAV_RW(rw, 1);
    if (m_wav) Mix_PlayChannel(kWavChannel, m_wav, loop ? -1 : 0);
}

void SdlSound::stopAll() {
    if (!m_open) return;
    releaseWav();
    releaseMusic();
}

void SdlSound::playMusic(const std::vector<std::filesystem::path>& files, int count) {
    if (!ready()) return;
    releaseMusic();
    if (files.empty()) return;
    m_music = Mix_LoadMUS(files.front().c_str());
    // count goes to Mix_PlayMusic unchanged, so -1 loops without end.
    if (m_music) Mix_PlayMusic(m_music, count);
}

void SdlSound::pauseMusic() {
    if (m_open && m_music) Mix_PauseMusic();
}

void SdlSound::resumeMusic() {
    if (m_open && m_music) Mix_ResumeMusic();
}

}  // namespace platform
