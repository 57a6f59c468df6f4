#pragma once
// Where the program's files stand in the run folder: the one place their names are written, so
// the draw, the roster, the settings window and the sign-in all open the same files.
#include <filesystem>

#include "app/context.h"

namespace app::runfolder {

inline std::filesystem::path settingsFile(const Context& ctx) {
    return ctx.runFolder / "setting.ini";
}
inline std::filesystem::path winnersFile(const Context& ctx) {
    return ctx.runFolder / "中奖名单.txt";
}
inline std::filesystem::path participantDatabase(const Context& ctx) {
    return ctx.runFolder / "database.edb";
}
inline std::filesystem::path userDatabase(const Context& ctx) {
    return ctx.runFolder / "userinfo.edb";
}
inline std::filesystem::path photosFolder(const Context& ctx) { return ctx.runFolder / "photos"; }
// The demo roster's pictures, shipped beside the program.
inline std::filesystem::path imagesFolder(const Context& ctx) { return ctx.runFolder / "images"; }
inline std::filesystem::path backgroundMusic(const Context& ctx) {
    return ctx.runFolder / "music" / "Backmusic.mp3";
}

}  // namespace app::runfolder
