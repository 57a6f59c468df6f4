// The built-in media, read once from the program's resources (resources/media, made by
// tools/gen_media).
#include "draw/media.h"

#include <QFile>

// The resources sit in a static library: nothing would pull them into the program unless they
// are registered by name.
static void initMediaResources() { Q_INIT_RESOURCE(media); }

namespace draw::media {

namespace {

std::string load(const char* name) {
    [[maybe_unused]] static const bool registered = (initMediaResources(), true);
    QFile file(QStringLiteral(":/media/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

const std::string& DrawTuneA() {
    static const std::string bytes = load("DrawTuneA.wav");
    return bytes;
}
const std::string& DrawTuneB() {
    static const std::string bytes = load("DrawTuneB.wav");
    return bytes;
}
const std::string& TickSound() {
    static const std::string bytes = load("TickSound.wav");
    return bytes;
}
const std::string& RevealSound() {
    static const std::string bytes = load("RevealSound.wav");
    return bytes;
}
const std::string& PlaceholderPhoto() {
    static const std::string bytes = load("PlaceholderPhoto.jpg");
    return bytes;
}
const std::string& TrayIcon() {
    static const std::string bytes = load("TrayIcon.ico");
    return bytes;
}

}  // namespace draw::media
