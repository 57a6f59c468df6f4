#include "platform/kit/expicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Decodes straight to the box's size: a 4000 x 3000 photo becomes a box-sized image in the
// decoder (JPEG scales while decoding), not a full-size image that is shrunk afterwards.
QImage decode(const std::string& bytes, QSize box) {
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

}  // namespace

ExPicture::ExPicture(QWidget* parent) : QWidget(parent) {}

void ExPicture::setPicture(std::string_view bytes) {
    m_bytes.assign(bytes);
    m_image = decode(m_bytes, size());
    if (m_image.isNull()) m_bytes.clear();
    update();
}

void ExPicture::simulatePress() { emit pressed(); }

void ExPicture::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    p.drawImage(target, m_image);
}

void ExPicture::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit pressed();
}

void ExPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_bytes.empty() || size().isEmpty()) return;
    // Already decoded for this size (a hidden box gets its first resize when it is shown).
    if (!m_image.isNull() && m_image.size().scaled(size(), Qt::KeepAspectRatio) == m_image.size())
        return;
    m_image = decode(m_bytes, size());
}
