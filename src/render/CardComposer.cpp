#include "render/CardComposer.h"

#include "render/CardRenderer.h"

#include <QPainter>

#include <cstring>

namespace {

// This thread's card picture, kept between cards.
QImage &threadPicture()
{
    thread_local QImage picture;
    return picture;
}

} // namespace

QImage CardComposer::backgroundOf(const CardSnapshot &card)
{
    if (!card.hasCard())
        return QImage();
    const std::lock_guard lock(m_mutex);
    const qint64 key = card.backgroundImage.isNull() ? 0 : card.backgroundImage.cacheKey();
    const QSize size = card.pixelSize();
    const QRgb fill = card.blankFill.rgba();
    if (m_background.isNull() || m_backgroundKey != key || m_groundSize != size || m_groundFill != fill) {
        m_background = QImage(size, QImage::Format_RGB32);
        if (m_background.isNull()) // not enough memory for a picture this large
            return QImage();
        // White shows where the background is transparent.
        m_background.fill(Qt::white);
        QPainter painter(&m_background);
        drawCardGround(painter, card);
        painter.end();
        m_backgroundKey = key;
        m_groundSize = size;
        m_groundFill = fill;
    }
    return m_background;
}

QImage CardComposer::compose(const CardSnapshot &card)
{
    const QImage background = backgroundOf(card);
    if (background.isNull())
        return QImage();

    QImage picture = std::move(threadPicture());
    threadPicture() = QImage();
    if (picture.size() != background.size() || picture.format() != background.format()) {
        picture = background.copy();
    } else {
        // Rows of the same size and format: one copy of the whole.
        std::memcpy(picture.bits(), background.constBits(), static_cast<size_t>(background.sizeInBytes()));
        picture.setDotsPerMeterX(background.dotsPerMeterX());
        picture.setDotsPerMeterY(background.dotsPerMeterY());
    }
    if (picture.isNull())
        return QImage();
    QPainter painter(&picture);
    drawFullSizeObjects(painter, card);
    painter.end();
    return picture;
}

void CardComposer::recycle(QImage &&card)
{
    if (!card.isNull() && card.isDetached())
        threadPicture() = std::move(card);
}
