#include "platform/kit/expicture.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/kit/picturefileloader.h"

ExPicture::ExPicture(QWidget* parent) : QWidget(parent) {}

ExPicture::~ExPicture() = default;

void ExPicture::display(const QImage& image) {
    m_image = image;
    update();
}

void ExPicture::setPicture(std::string_view bytes) {
    if (m_loader) m_loader->cancel();
    m_file.clear();
    m_bytes.assign(bytes);
    display(decodePicture(m_bytes, size()));
    if (m_image.isNull()) m_bytes.clear();
}

void ExPicture::setPictureFile(const std::filesystem::path& file) {
    if (!m_loader)
        m_loader =
            std::make_unique<PictureFileLoader>([this](const QImage& image) { display(image); });
    m_bytes.clear();
    m_file = file;
    // Nothing rather than the previous picture while this one is decoded: the box never shows a
    // picture that is not the one asked for.
    if (!m_loader->request(file, size())) display({});
}

void ExPicture::finishPendingPicture() {
    if (m_loader) m_loader->finishPending();
}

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
    if ((m_bytes.empty() && m_file.empty()) || size().isEmpty()) return;
    // Already decoded for this size (a hidden box gets its first resize when it is shown).
    if (!m_image.isNull() && m_image.size().scaled(size(), Qt::KeepAspectRatio) == m_image.size())
        return;
    if (!m_file.empty()) {
        // The picture shown is the right one at the old size: it stays until the new size comes.
        m_loader->request(m_file, size());
        return;
    }
    m_image = decodePicture(m_bytes, size());
}
