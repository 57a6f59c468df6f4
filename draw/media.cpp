// The built-in media, read once from the program's resources.
#include "draw/media.h"

namespace draw::media {

const std::string& DrawTuneA() {
    static const std::string s;
    return s;
}
const std::string& DrawTuneB() {
    static const std::string s;
    return s;
}
const std::string& TickSound() {
    static const std::string s;
    return s;
}
const std::string& RevealSound() {
    static const std::string s;
    return s;
}
const std::string& PlaceholderPhoto() {
    static const std::string s;
    return s;
}
const std::string& TrayIcon() {
    static const std::string s;
    return s;
}

}  // namespace draw::media
