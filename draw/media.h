#pragma once
// The built-in media, compiled into the program: the two draw tunes, the tick and reveal sounds
// (complete PCM WAV files), the placeholder photo (JPEG) and the tray icon (ICO).
#include <string>

namespace draw::media {

const std::string& DrawTuneA();
const std::string& DrawTuneB();
const std::string& TickSound();
const std::string& RevealSound();
const std::string& PlaceholderPhoto();
const std::string& TrayIcon();

}  // namespace draw::media
