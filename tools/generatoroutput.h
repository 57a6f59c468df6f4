#pragma once
// Where the media generators write and how: the folder given on the command line, else the source
// tree's resources/media; each file written whole, with a line saying what was written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace generator {

inline std::filesystem::path outputFolder(int argc, char** argv) {
    std::filesystem::path folder = "resources/media";
    if (argc > 1)
        folder = argv[1];
    else if (const char* source = std::getenv("VEXLO_SOURCE_DIR"))
        folder = std::filesystem::path(source) / "resources" / "media";
    std::filesystem::create_directories(folder);
    return folder;
}

// False (with a message) for no bytes or a failed write.
inline bool save(const std::filesystem::path& file, std::string_view bytes) {
    if (bytes.empty()) {
        std::fprintf(stderr, "could not make %s\n", file.c_str());
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "could not write %s\n", file.c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", file.c_str(), bytes.size());
    return true;
}

}  // namespace generator
