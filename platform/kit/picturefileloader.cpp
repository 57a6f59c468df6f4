#include "platform/kit/picturefileloader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>
#include <cerrno>
#include <string>

// Decodes straight to the box's size: a 4000 x 3000 photo becomes a box-sized image in the
// decoder (JPEG scales while decoding), not a full-size image that is shrunk afterwards.
QImage decodePicture(std::string_view bytes, QSize box) {
    if (bytes.empty()) return {};
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead()) return {};
    QSize size = reader.size();
    if (size.isValid() && !box.isEmpty()) {
        const QSize fitted = size.scaled(box, Qt::KeepAspectRatio);
        if (fitted.width() > 0 && fitted.height() > 0 && fitted != size)
            reader.setScaledSize(fitted);
    }
    return reader.read();  // null for bytes that are no picture
}

namespace {

std::int64_t nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The whole file behind fd; false on a read error.
bool readAll(int fd, std::string& bytes) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Opened without blocking, so that a name that turns out to be a pipe cannot hang the screen.
class FileHandle {
public:
    explicit FileHandle(const std::filesystem::path& file)
        : m_fd(file.empty() ? -1 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~FileHandle() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

PictureFileLoader::PictureFileLoader(Shown show, QObject* parent)
    : QObject(parent), m_show(std::move(show)) {
    // A tick's decode starts at once even while the previous tick's still runs; a third would
    // only decode pictures that are superseded before they could be shown.
    m_pool.setMaxThreadCount(2);
}

PictureFileLoader::~PictureFileLoader() {
    m_lastDecode = 0;  // queued decodes give up at once
    m_pool.waitForDone();
}

std::optional<PictureFileLoader::Signature> PictureFileLoader::signatureOf(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Signature{st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim), st.st_ino};
}

QString PictureFileLoader::keyOf(const std::filesystem::path& file, QSize box) {
    return QString::fromStdString(file.native()) + QLatin1Char('\n') +
           QString::number(box.width()) + QLatin1Char('x') + QString::number(box.height());
}

bool PictureFileLoader::request(const std::filesystem::path& file, QSize box) {
    const std::uint64_t generation = ++m_generation;
    std::optional<Signature> signature;
    {
        const FileHandle handle(file);
        signature = signatureOf(handle.fd());
    }
    if (!signature) {  // missing, unreadable or no plain file: nothing to decode
        m_show({});
        return true;
    }
    if (const Entry* hit = m_cache.object(keyOf(file, box)); hit && hit->signature == *signature) {
        m_show(hit->image);
        return true;
    }
    m_lastDecode = generation;
    m_pool.start([this, generation, file, box] { decode(generation, file, box); });
    return false;
}

void PictureFileLoader::cancel() { ++m_generation; }

void PictureFileLoader::decode(std::uint64_t generation, const std::filesystem::path& file,
                               QSize box) {
    // Another decode asked for since: this one would not be shown. A request answered from the
    // cache or a cancel does not stop it, as the picture is then wanted the next time it comes up.
    if (generation != m_lastDecode) return;
    Result result{generation, keyOf(file, box), false, {}};
    const FileHandle handle(file);
    const std::optional<Signature> before = signatureOf(handle.fd());
    std::string bytes;
    if (before && readAll(handle.fd(), bytes)) {
        result.entry.image = decodePicture(bytes, box);
        result.entry.signature = *before;
        // Rewritten while it was read: shown (it is the newest content) but not kept.
        result.cacheable = signatureOf(handle.fd()) == before;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_finished.push_back(std::move(result));
    }
    QMetaObject::invokeMethod(this, &PictureFileLoader::deliver, Qt::QueuedConnection);
}

void PictureFileLoader::deliver() {
    std::vector<Result> finished;
    {
        const std::lock_guard lock(m_mutex);
        finished.swap(m_finished);
    }
    for (Result& result : finished) {
        // A superseded picture is still right for its file: kept for the next time it comes up.
        if (result.cacheable) {
            const qsizetype kb = std::max<qsizetype>(1, result.entry.image.sizeInBytes() / 1024);
            m_cache.insert(result.key, new Entry(result.entry), kb);
        }
        if (result.generation == m_generation) m_show(result.entry.image);
    }
}

void PictureFileLoader::finishPending() {
    m_pool.waitForDone();
    deliver();
}
