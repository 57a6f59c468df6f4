#pragma once
// The kit's picture box: takes the bytes of an image file (JPEG, PNG, GIF) and shows it scaled to
// the box, decoded straight to the box's size. No bytes, or bytes that are no picture, clear it
// without an error. Raises pressed() on a left-button press.
#include <QImage>
#include <QWidget>
#include <string_view>

class ExPicture : public QWidget {
    Q_OBJECT
public:
    explicit ExPicture(QWidget* parent = nullptr);

    void setPicture(std::string_view bytes);
    void clear() { setPicture({}); }
    bool hasPicture() const { return !m_image.isNull(); }
    const QImage& image() const { return m_image; }

    void simulatePress();

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string m_bytes;  // kept to decode again at a new size
    QImage m_image;
};
