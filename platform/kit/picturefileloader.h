#pragma once
// Loads picture files for one picture box: decodes them at the box's size on worker threads, so
// that a camera photo of 12 megapixels never holds up the screen, and keeps the decoded pictures
// in a cache checked against the file at every request. Only the latest request is answered; what
// to show meanwhile is left to the box.
#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

// A picture decoded from a file's bytes (JPEG, PNG, GIF) straight to the size that fits box, or
// a null image for bytes that are no picture. An empty box decodes at the picture's own size.
QImage decodePicture(std::string_view bytes, QSize box);

class PictureFileLoader : public QObject {
    Q_OBJECT
public:
    // Decoded pictures kept, in bytes: every photo of a roster of a few hundred at a full-HD
    // screen's box (about 280 x 360, 400 KB a photo) fits.
    static constexpr qsizetype kCacheBytes = 96 * 1024 * 1024;

    using Shown = std::function<void(const QImage&)>;

    // show receives the picture of the latest request (a null image for a missing or broken file)
    // on this object's thread.
    explicit PictureFileLoader(Shown show, QObject* parent = nullptr);
    ~PictureFileLoader() override;

    // The picture of file at the box's size: at once when the cache holds the file as it is now
    // (true), else later from a worker (false). Supersedes every earlier request.
    bool request(const std::filesystem::path& file, QSize box);
    // Drops whatever is still on its way (the box shows something else now).
    void cancel();
    // Waits for the decodes in flight and delivers the latest one's picture now. For tests and
    // benchmarks, which cannot wait on the event loop.
    void finishPending();

private:
    // What identifies a file's content without reading it: a replaced or rewritten photo changes
    // at least one of these.
    struct Signature {
        std::int64_t size = -1, mtimeNs = 0, ctimeNs = 0;
        std::uint64_t inode = 0;
        bool operator==(const Signature&) const = default;
    };
    struct Entry {
        Signature signature;
        QImage image;
    };
    struct Result {
        std::uint64_t generation;
        QString key;
        bool cacheable;  // the file did not change while it was read
        Entry entry;
    };

    static std::optional<Signature> signatureOf(int fd);
    static QString keyOf(const std::filesystem::path& file, QSize box);
    void decode(std::uint64_t generation, const std::filesystem::path& file, QSize box);
    void deliver();

    Shown m_show;
    QCache<QString, Entry> m_cache{kCacheBytes / 1024};  // costs in KB; touched on this thread only
    std::atomic<std::uint64_t> m_generation{0};          // of the latest request or cancel
    std::atomic<std::uint64_t> m_lastDecode{0};          // of the latest request sent to decode
    std::mutex m_mutex;
    std::vector<Result> m_finished;  // guarded by m_mutex
    QThreadPool m_pool;              // last, so that it is stopped before the rest goes
};
