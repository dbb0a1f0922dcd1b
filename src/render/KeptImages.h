#pragma once

#include <QImage>
#include <QList>

#include <optional>

// Pictures made once and drawn again, found by a key: the most recently used
// first, the least recently used dropped while all together have more than
// a budget of pixels or there are more than a number of them (small
// pictures would otherwise pile up, and each is looked at in a search). One
// per thread (thread_local) needs no lock.
template <typename Key> class KeptImages
{
public:
    explicit KeptImages(qint64 maxPixels, qsizetype maxImages = 1024)
        : m_maxPixels(maxPixels)
        , m_maxImages(maxImages)
    {
    }

    std::optional<QImage> find(const Key &key)
    {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).key == key) {
                m_entries.move(i, 0);
                return m_entries.first().image;
            }
        }
        return std::nullopt;
    }

    void keep(const Key &key, const QImage &image)
    {
        m_entries.prepend({key, image});
        if (m_entries.size() > m_maxImages)
            m_entries.resize(m_maxImages);
        qint64 pixels = 0;
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            pixels += static_cast<qint64>(m_entries.at(i).image.width()) * m_entries.at(i).image.height();
            if (pixels > m_maxPixels) {
                m_entries.resize(i);
                return;
            }
        }
    }

private:
    struct Entry
    {
        Key key;
        QImage image;
    };
    QList<Entry> m_entries;
    qint64 m_maxPixels;
    qsizetype m_maxImages;
};
