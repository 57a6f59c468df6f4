#pragma once
// The kit's picture box: takes the bytes of an image file (JPEG, PNG, GIF), or the file itself,
// and shows it scaled to the box, decoded straight to the box's size. No bytes, or bytes that are
// no picture, clear it without an error. Raises pressed() on a left-button press.
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string_view>

class PictureFileLoader;

class ExPicture : public QWidget {
    Q_OBJECT
public:
    explicit ExPicture(QWidget* parent = nullptr);
    ~ExPicture() override;

    void setPicture(std::string_view bytes);
    // The picture in file, decoded off the screen's thread (camera photos take tens of
    // milliseconds). The box is empty until it is decoded, unless it was decoded before and the
    // file is unchanged; a missing or broken file leaves it empty. A later setPicture or
    // setPictureFile supersedes it, whenever its decode ends.
    void setPictureFile(const std::filesystem::path& file);
    void clear() { setPicture({}); }
    bool hasPicture() const { return !m_image.isNull(); }
    const QImage& image() const { return m_image; }
    // Waits for a file's decode still on its way and shows its picture (tests, benchmarks).
    void finishPendingPicture();

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void display(const QImage& image);

    std::string m_bytes;           // kept to decode again at a new size
    std::filesystem::path m_file;  // or the file, likewise
    QImage m_image;
    std::unique_ptr<PictureFileLoader> m_loader;  // made at the first file
};
